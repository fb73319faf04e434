#include "engine/store/store_file.hpp"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <ostream>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "engine/base/warn.hpp"
#include "engine/store/store_error.hpp"

namespace eng {

namespace fs = std::filesystem;

namespace {

// Compares schema text ignoring layout, so a table typed by hand on one line still counts.
std::string squeeze_spaces(std::string_view sql) {
  std::string out;
  bool gap = false;
  for (const char c : sql) {
    if (c == ' ' || c == '\n' || c == '\t' || c == '\r') {
      gap = true;
      continue;
    }
    if (gap && !out.empty()) out += ' ';
    gap = false;
    out += c;
  }
  return out;
}

std::string link_note(const fs::path& file) {
  std::error_code ec;
  if (!fs::is_symlink(file, ec)) return {};
  return " (it is a symbolic link to " + fs::read_symlink(file, ec).string() + ")";
}

[[noreturn]] void invalid(const std::string& why) {
  throw sqlite::Error(SQLITE_CORRUPT, why);
}

// True when the prefs table already exists with our schema; throws when it exists otherwise.
bool check_prefs_table(sqlite3* db) {
  const std::string sql = sqlite::query_text(
      db, "SELECT sql FROM sqlite_schema WHERE type = 'table' AND name = 'prefs'");
  if (sql.empty()) return false;
  if (squeeze_spaces(sql) != squeeze_spaces(kPrefsSchema)) {
    invalid("its prefs table has a different layout");
  }
  return true;
}

// Tables a program of ours never makes: the file belongs to someone else.
std::vector<std::string> foreign_tables(sqlite3* db) {
  sqlite::Stmt select =
      sqlite::prepare(db,
                      "SELECT name FROM sqlite_schema WHERE type = 'table' AND name <> 'prefs' "
                      "AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\' ORDER BY name");
  std::vector<std::string> names;
  while (sqlite3_step(select.get()) == SQLITE_ROW) {
    const auto* text = sqlite3_column_text(select.get(), 0);
    names.emplace_back(text != nullptr ? reinterpret_cast<const char*>(text) : "");
  }
  return names;
}

[[noreturn]] void refuse_foreign(sqlite3* db, const fs::path& file, bool had_log,
                                 const std::vector<std::string>& tables) {
  if (had_log) {
    // Closing must not fold a log of theirs into their file, nor delete it.
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    int persist = 1;
    sqlite3_file_control(db, "main", SQLITE_FCNTL_PERSIST_WAL, &persist);
  }
  std::string list;
  for (size_t i = 0; i < tables.size() && i < 5; ++i) list += (i ? ", " : "") + tables[i];
  if (tables.size() > 5) list += ", ...";
  throw StoreError("the save file " + file.string() +
                   " is a database of another program (it holds the tables " + list +
                   "), not a Nestward save; it was left untouched. Move it away or choose "
                   "another folder with --save-dir");
}

void create_prefs_table(sqlite3* db) {
  sqlite::Stmt create = sqlite::prepare(db, kPrefsSchema);
  sqlite::run(db, create.get());
}

sqlite::Db open_verified(const fs::path& file) {
  std::error_code ec;
  const bool had_log = fs::exists(file.string() + "-wal", ec);
  sqlite::Db db = sqlite::open(file.string(), SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
  sqlite3* h = db.get();
  if (sqlite3_db_readonly(h, "main") == 1) {
    throw StoreError("the save file " + file.string() + " is read-only");
  }
  // Short: a second opener must get a clear error, not hang.
  sqlite3_busy_timeout(h, 200);
  // Exclusive mode keeps the lock from the first access until close, and lets WAL work without
  // a shared-memory file.
  sqlite::exec(h, "PRAGMA locking_mode = EXCLUSIVE");
  const std::string check = sqlite::query_text(h, "PRAGMA quick_check");
  if (check != "ok") invalid("integrity check failed: " + check);
  if (const auto tables = foreign_tables(h); !tables.empty())
    refuse_foreign(h, file, had_log, tables);
  const bool has_table = check_prefs_table(h);
  // A new save holds nothing yet, so making it needs no sync: no rollback journal while its first
  // page is written, and no sync of the new log. Were the machine to lose power before the first
  // checkpoint, it would lose what the log holds in any case, and a half-made file is moved aside
  // like any damaged one. What it holds from then on is synced as in any save.
  const bool fresh = sqlite::query_text(h, "PRAGMA page_count") == "0";
  if (fresh) {
    sqlite::exec(h, "PRAGMA synchronous = OFF");
    sqlite::exec(h, "PRAGMA journal_mode = OFF");
  }
  if (sqlite::query_text(h, "PRAGMA journal_mode = WAL") != "wal") {
    throw StoreError("cannot use a write-ahead log for " + file.string() +
                     " (is its folder writable?)");
  }
  if (!fresh) sqlite::exec(h, "PRAGMA synchronous = NORMAL");
  // Takes the exclusive lock now rather than at the first commit.
  sqlite::exec(h, "BEGIN EXCLUSIVE");
  if (!has_table) create_prefs_table(h);
  sqlite::exec(h, "COMMIT");
  if (fresh) sqlite::exec(h, "PRAGMA synchronous = NORMAL");
  return db;
}

fs::path free_corrupt_name(const fs::path& file) {
  const std::string base = file.string() + ".corrupt-" + std::to_string(std::time(nullptr));
  fs::path name = base;
  std::error_code ec;
  for (int n = 1; fs::exists(name, ec) || fs::exists(name.string() + "-wal", ec); ++n) {
    name = base + "-" + std::to_string(n);
  }
  return name;
}

// Renames the bad file, and its log with it so the log is never replayed into the new store.
fs::path move_aside(const fs::path& file) {
  fs::path target = free_corrupt_name(file);
  std::error_code ec;
  fs::rename(file, target, ec);
  if (ec) {
    throw StoreError("the save file " + file.string() +
                     " is damaged and cannot be moved aside: " + ec.message());
  }
  const fs::path wal = file.string() + "-wal";
  if (fs::exists(wal, ec)) fs::rename(wal, target.string() + "-wal", ec);
  fs::remove(file.string() + "-shm", ec);
  return target;
}

[[noreturn]] void rethrow_as_store_error(const fs::path& file, const sqlite::Error& e) {
  if (e.busy()) {
    throw StoreLockedError("the save file " + file.string() +
                           " is in use by another program; close it first");
  }
  std::string hint = link_note(file);
  if (hint.empty() && std::string_view(e.what()).find("readonly") != std::string_view::npos) {
    hint = " (the folder " + file.parent_path().string() +
           " or the file is read-only; choose another with --save-dir)";
  }
  throw StoreError("cannot open the save file " + file.string() + ": " + e.what() + hint);
}

// SQLite names only the main file when a side file cannot be opened, and reports a failed create
// as "unable to open database file", so these are looked at first: a folder or a device where a
// file should be is named with what it is, and a new save file is made here, where the system's
// reason for a failure is still known.
void check_side_files(const fs::path& file) {
  const struct {
    const char* suffix;
    const char* what;
  } files[] = {{"", "the save file"},
               {"-wal", "the save's write-ahead log"},
               {"-shm", "the save's shared-memory file"},
               {"-journal", "the save's journal"}};
  for (const auto& f : files) {
    const fs::path path = file.string() + f.suffix;
    struct stat st = {};
    // SQLite opens the side files without following links and would blame the save file itself.
    if (*f.suffix != '\0' && ::lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) {
      throw StoreError("cannot open " + std::string(f.what) + " " + path.string() + ": " +
                       std::strerror(ELOOP) + link_note(path) +
                       "; SQLite opens a save's side files only as plain files, never through a "
                       "link: remove the link or choose another folder with --save-dir");
    }
    if (::stat(path.c_str(), &st) != 0) {
      const int error = errno;
      if (error == ENOENT) continue;  // not made yet
      throw StoreError("cannot open " + std::string(f.what) + " " + path.string() + ": " +
                       std::strerror(error) + link_note(path));
    }
    if (S_ISREG(st.st_mode)) continue;
    const std::string kind = S_ISDIR(st.st_mode) ? "a folder" : "not a regular file";
    throw StoreError("cannot open " + std::string(f.what) + " " + path.string() + ": it is " +
                     kind + "; move it away or choose another folder with --save-dir");
  }
  // An empty file is an empty database to SQLite.
  const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) {
    const int error = errno;
    throw StoreError("cannot create the save file " + file.string() + ": " + std::strerror(error) +
                     link_note(file));
  }
  ::close(fd);
}

}  // namespace

sqlite::Db open_store_file(const fs::path& file, std::ostream& warnings) {
  check_side_files(file);
  std::string reason;
  try {
    return open_verified(file);
  } catch (const sqlite::Error& e) {
    if (!e.corrupt()) rethrow_as_store_error(file, e);
    reason = e.what();
  }
  const fs::path moved = move_aside(file);
  warn(warnings, file.string(), " is not a valid save (", reason, "); moved it to ", moved.string(),
       " and starting with an empty save");
  try {
    return open_verified(file);
  } catch (const sqlite::Error& e) {
    rethrow_as_store_error(file, e);
  }
}

sqlite::Db open_memory_store() {
  sqlite::Db db = sqlite::open(":memory:", SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
  create_prefs_table(db.get());
  return db;
}

}  // namespace eng
