/*
 * Keeps at most one win and one death for each level in an SQLite file, and replaces a kept run
 * only with a better one. RunsDb::open checks or creates the file, moves a damaged one aside, and
 * falls back to a database in memory when the file cannot be used. offer() reads the kept run of
 * the same level and kind, compares, then writes. Rows from another simulation version or level
 * set read as absent, so the next run offered takes their place.
 */
#include "game/replays/run_record.hpp"

#include <sqlite3.h>

#include <ctime>
#include <fstream>
#include <ostream>
#include <sstream>
#include <stdexcept>
#include <system_error>

#include "engine/base/warn.hpp"
#include "engine/store/sqlite_handle.hpp"
#include "game/replays/tap_deltas.hpp"

namespace nestward::replays {

namespace fs = std::filesystem;

// Coins decide first, then fewer taps: 120 coins in 40 taps beats 120 in 45 but loses to 121 in
// 90. A full tie is not better, so the earlier run stays.
bool better_win(const RunRecord& candidate, const RunRecord& kept) {
  if (candidate.outcome.coins != kept.outcome.coins)
    return candidate.outcome.coins > kept.outcome.coins;
  return candidate.taps.size() < kept.taps.size();
}

bool farther_death(const RunRecord& candidate, const RunRecord& kept) {
  return candidate.outcome.distance > kept.outcome.distance;
}

uint64_t level_set_digest(const std::vector<std::string>& level_texts) {
  // FNV-1a over each map's length and bytes: cheap, stable across platforms, and a map moved from
  // one level to another changes it. It guards against a mix-up, not against forgery.
  uint64_t hash = 0xcbf29ce484222325ull;
  // The order matters: mixing the byte in before multiplying is what makes this FNV-1a. The
  // product wraps at 64 bits, as the hash intends.
  const auto mix = [&hash](uint8_t byte) {
    hash ^= byte;
    hash *= 0x100000001b3ull;
  };
  for (const std::string& text : level_texts) {
    // The length marks where a map ends; without it "ab","c" and "a","bc" would hash alike. It is
    // widened to 64 bits and fed lowest byte first, so platforms with another size_t or byte order
    // agree.
    uint64_t size = text.size();
    for (int i = 0; i < 8; ++i, size >>= 8) mix(static_cast<uint8_t>(size));
    for (const char c : text) mix(static_cast<uint8_t>(c));
  }
  return hash;
}

uint64_t level_set_digest(const fs::path& asset_dir) {
  std::vector<std::string> texts;
  for (int level = 0; level < 8; ++level) {
    const fs::path file = asset_dir / "levels" / ("level" + std::to_string(level) + ".txt");
    // Binary mode keeps line endings as they are in the file; translated ones would give another
    // digest on some platforms.
    std::ifstream in(file, std::ios::binary);
    std::ostringstream bytes;
    // Streaming a buffer that yields no characters sets the fail bit, so an empty map file is
    // refused like a missing one.
    if (!in || !(bytes << in.rdbuf())) {
      throw std::runtime_error("cannot read the level map " + file.string());
    }
    texts.push_back(bytes.str());
  }
  return level_set_digest(texts);
}

namespace {

constexpr int kSchemaVersion = 1;

// prepare_schema compares this text with the SQL the file has stored, so even a change of spacing
// makes existing files count as having another layout. Column order matters too, because write()
// binds its values by position.
constexpr const char* kRunsTable =
    "CREATE TABLE runs(level INTEGER NOT NULL CHECK (level BETWEEN 0 AND 7),\n"
    "                  kind TEXT NOT NULL CHECK (kind IN ('win','death')),\n"
    "                  simulation_version INTEGER NOT NULL,\n"
    "                  level_set TEXT NOT NULL,\n"
    "                  bird INTEGER NOT NULL,\n"
    "                  isTeacheing INTEGER NOT NULL,\n"
    "                  needReward INTEGER NOT NULL,\n"
    "                  isHited INTEGER NOT NULL,\n"
    "                  isUnder_delete INTEGER NOT NULL,\n"
    "                  isWin INTEGER NOT NULL,\n"
    "                  isFinish_Started INTEGER NOT NULL,\n"
    "                  start_frame INTEGER NOT NULL,\n"
    "                  tap_count INTEGER NOT NULL,\n"
    "                  taps BLOB NOT NULL,\n"
    "                  ending TEXT NOT NULL CHECK (ending IN ('died','halted','won')),\n"
    "                  distance REAL NOT NULL,\n"
    "                  coins INTEGER NOT NULL,\n"
    "                  end_frame INTEGER NOT NULL,\n"
    "                  kept_at INTEGER NOT NULL,\n"
    "                  PRIMARY KEY (level, kind)) STRICT";
constexpr const char* kSettingsTable =
    "CREATE TABLE settings(key TEXT PRIMARY KEY NOT NULL, value ANY NOT NULL) STRICT";
// ghost_shown() spells this key out in its query, so the two must change together.
constexpr const char* kGhostKey = "ghost_shown";

// The names must match the CHECK on the `ending` column and the ones ending_of reads back.
const char* ending_name(RunEnd end) {
  switch (end) {
    case RunEnd::Won:
      return "won";
    case RunEnd::Halted:
      return "halted";
    case RunEnd::Died:
      break;
  }
  return "died";
}

std::optional<RunEnd> ending_of(std::string_view name) {
  if (name == "won") return RunEnd::Won;
  if (name == "halted") return RunEnd::Halted;
  if (name == "died") return RunEnd::Died;
  return std::nullopt;
}

// Fills sixteen digits from the right, so equal digests have equal text: 0x2f becomes
// "000000000000002f". As text, digests past the range of SQLite's signed 64-bit integers need no
// conversion.
std::string hex(uint64_t value) {
  static constexpr char digits[] = "0123456789abcdef";
  std::string out(16, '0');
  for (int i = 15; i >= 0; --i, value >>= 4) out[static_cast<size_t>(i)] = digits[value & 0xf];
  return out;
}

// Throws with SQLITE_CORRUPT so that RunsDb::open treats the file as damaged and moves it aside. A
// file with a foreign version or layout goes the same way as one with broken pages.
[[noreturn]] void damaged(const std::string& why) {
  throw eng::sqlite::Error(SQLITE_CORRUPT, why);
}

// Makes the tables in a fresh file, or checks that an existing one is ours at our version.
void prepare_schema(sqlite3* db) {
  const std::string check = eng::sqlite::query_text(db, "PRAGMA quick_check");
  if (check != "ok") damaged("integrity check failed: " + check);
  const std::string version = eng::sqlite::query_text(db, "PRAGMA user_version");
  const std::string tables =
      eng::sqlite::query_text(db, "SELECT count(*) FROM sqlite_schema WHERE type = 'table'");
  // Both must be zero. A file at version 0 that already has tables belongs to something else and
  // is refused by the version test below.
  if (version == "0" && tables == "0") {
    // One transaction covers the tables and the version, which SQLite keeps in the file itself. If
    // the program stops halfway, the file is still empty at version 0 and is set up at the next
    // start.
    eng::sqlite::exec(db, "BEGIN");
    eng::sqlite::exec(db, kRunsTable);
    eng::sqlite::exec(db, kSettingsTable);
    eng::sqlite::exec(db, ("PRAGMA user_version = " + std::to_string(kSchemaVersion)).c_str());
    eng::sqlite::exec(db, "COMMIT");
    return;
  }
  if (version != std::to_string(kSchemaVersion)) {
    damaged("it has schema version " + version + ", this game reads " +
            std::to_string(kSchemaVersion));
  }
  const std::string runs =
      eng::sqlite::query_text(db, "SELECT sql FROM sqlite_schema WHERE name = 'runs'");
  const std::string settings =
      eng::sqlite::query_text(db, "SELECT sql FROM sqlite_schema WHERE name = 'settings'");
  if (runs != kRunsTable || settings != kSettingsTable) damaged("its tables have another layout");
}

eng::sqlite::Db open_file(const fs::path& file) {
  eng::sqlite::Db db = eng::sqlite::open(file.string(), SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
  // Waits up to 200 ms for another connection's lock before giving up. It is set before
  // prepare_schema so that the first queries have it too.
  sqlite3_busy_timeout(db.get(), 200);
  prepare_schema(db.get());
  return db;
}

fs::path move_aside(const fs::path& file) {
  const std::string base = file.string() + ".corrupt-" + std::to_string(std::time(nullptr));
  fs::path target = base;
  std::error_code ec;
  // The name holds whole seconds, so a second file moved within the same second gets "-1", then
  // "-2", and no earlier copy is overwritten.
  for (int n = 1; fs::exists(target, ec); ++n) target = base + "-" + std::to_string(n);
  fs::rename(file, target, ec);
  if (ec) throw std::system_error(ec, "cannot move " + file.string() + " aside");
  // A journal left behind could be taken for the new runs.db's own and rolled back into it. Having
  // none to remove is no error.
  fs::remove(file.string() + "-journal", ec);
  return target;
}

}  // namespace

struct RunsDb::Impl {
  eng::sqlite::Db db;
  fs::path path;
  uint64_t level_set = 0;

  std::optional<RunRecord> read(int32_t level, const char* kind) const;
  void write(const RunRecord& run, const char* kind);
};

// Returns nothing for a missing row, a row of another simulation version or level set, or one
// whose ending or taps do not decode. offer() then meets no rival and overwrites such a row.
std::optional<RunRecord> RunsDb::Impl::read(int32_t level, const char* kind) const {
  eng::sqlite::Stmt select = eng::sqlite::prepare(
      db.get(),
      "SELECT simulation_version, level_set, bird, isTeacheing, needReward, isHited, "
      "isUnder_delete, isWin, isFinish_Started, start_frame, tap_count, taps, ending, distance, "
      "coins, end_frame FROM runs WHERE level = ?1 AND kind = ?2");
  sqlite3_stmt* s = select.get();
  sqlite3_bind_int(s, 1, level);
  sqlite3_bind_text(s, 2, kind, -1, SQLITE_STATIC);
  if (sqlite3_step(s) != SQLITE_ROW) return std::nullopt;
  RunRecord run;
  run.simulation_version = static_cast<uint32_t>(sqlite3_column_int64(s, 0));
  const auto* set = reinterpret_cast<const char*>(sqlite3_column_text(s, 1));
  // The null test has to come before the comparison, which reads the characters and not the
  // pointer.
  if (run.simulation_version != kSimulationVersion || set == nullptr || set != hex(level_set)) {
    return std::nullopt;
  }
  run.level_set = level_set;
  run.start.level = level;
  run.start.bird = sqlite3_column_int(s, 2);
  run.start.isTeacheing = sqlite3_column_int(s, 3);
  run.start.needReward = sqlite3_column_int(s, 4) != 0;
  run.start.isHited = sqlite3_column_int(s, 5) != 0;
  run.start.isUnder_delete = sqlite3_column_int(s, 6) != 0;
  run.start.isWin = sqlite3_column_int(s, 7) != 0;
  run.start.isFinish_Started = sqlite3_column_int(s, 8) != 0;
  run.start.start_frame = static_cast<uint32_t>(sqlite3_column_int64(s, 9));
  const int64_t tap_count = sqlite3_column_int64(s, 10);
  // SQLite returns null for a blob of no bytes, so a run without taps needs the "" below. The
  // pointer belongs to the statement, so the taps are decoded while it is still on this row.
  const auto* blob = static_cast<const char*>(sqlite3_column_blob(s, 11));
  const std::string_view bytes(blob != nullptr ? blob : "",
                               static_cast<size_t>(sqlite3_column_bytes(s, 11)));
  const auto* ending = reinterpret_cast<const char*>(sqlite3_column_text(s, 12));
  const auto end = ending_of(ending != nullptr ? ending : "");
  if (tap_count < 0 || !end) return std::nullopt;
  auto taps = decode_tap_deltas(bytes, static_cast<size_t>(tap_count));
  if (!taps) return std::nullopt;  // a row edited by hand: as good as no run
  run.taps = std::move(*taps);
  run.outcome.end = *end;
  run.outcome.distance = static_cast<float>(sqlite3_column_double(s, 13));
  run.outcome.coins = sqlite3_column_int(s, 14);
  run.outcome.end_frame = static_cast<uint32_t>(sqlite3_column_int64(s, 15));
  return run;
}

void RunsDb::Impl::write(const RunRecord& run, const char* kind) {
  // No columns are named, so ?1 to ?19 follow the order of kRunsTable. OR REPLACE drops the row
  // with the same level and kind, the table's primary key.
  eng::sqlite::Stmt insert = eng::sqlite::prepare(
      db.get(),
      "INSERT OR REPLACE INTO runs VALUES "
      "(?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13, ?14, ?15, ?16, ?17, ?18, ?19)");
  sqlite3_stmt* s = insert.get();
  const std::string set = hex(run.level_set);
  const std::string taps = encode_tap_deltas(run.taps);
  sqlite3_bind_int(s, 1, run.start.level);
  // SQLITE_STATIC makes SQLite use the pointer without copying, so `kind` must live until the
  // statement has run; offer() passes literals.
  sqlite3_bind_text(s, 2, kind, -1, SQLITE_STATIC);
  sqlite3_bind_int64(s, 3, run.simulation_version);
  sqlite3_bind_text(s, 4, set.c_str(), -1, SQLITE_TRANSIENT);
  sqlite3_bind_int(s, 5, run.start.bird);
  sqlite3_bind_int(s, 6, run.start.isTeacheing);
  sqlite3_bind_int(s, 7, run.start.needReward ? 1 : 0);
  sqlite3_bind_int(s, 8, run.start.isHited ? 1 : 0);
  sqlite3_bind_int(s, 9, run.start.isUnder_delete ? 1 : 0);
  sqlite3_bind_int(s, 10, run.start.isWin ? 1 : 0);
  sqlite3_bind_int(s, 11, run.start.isFinish_Started ? 1 : 0);
  sqlite3_bind_int64(s, 12, run.start.start_frame);
  sqlite3_bind_int64(s, 13, static_cast<int64_t>(run.taps.size()));
  // data() is not null even for an empty string, so a run without taps binds a blob of no bytes
  // and not NULL, which the column refuses.
  sqlite3_bind_blob(s, 14, taps.data(), static_cast<int>(taps.size()), SQLITE_TRANSIENT);
  sqlite3_bind_text(s, 15, ending_name(run.outcome.end), -1, SQLITE_STATIC);
  sqlite3_bind_double(s, 16, run.outcome.distance);
  sqlite3_bind_int(s, 17, run.outcome.coins);
  sqlite3_bind_int64(s, 18, run.outcome.end_frame);
  sqlite3_bind_int64(s, 19, static_cast<int64_t>(std::time(nullptr)));
  eng::sqlite::run(db.get(), s);
}

// The inner try deals with a damaged file once: move it aside, warn, and open a fresh one. Any
// other failure, or a second one, reaches the outer catch, which leaves the file where it is and
// carries on in memory, so callers get a working database either way. Only a failure of the
// in-memory database itself goes on to the caller.
std::unique_ptr<RunsDb> RunsDb::open(const fs::path& dir, uint64_t level_set,
                                     std::ostream& warnings) {
  const fs::path file = dir / "runs.db";
  auto impl = std::make_unique<Impl>();
  impl->level_set = level_set;
  try {
    try {
      impl->db = open_file(file);
    } catch (const eng::sqlite::Error& e) {
      if (!e.corrupt()) throw;
      impl->db.reset();
      const fs::path moved = move_aside(file);
      eng::warn(warnings, file.string(), " is not a valid runs file (", e.what(), "); moved it to ",
                moved.string(), " and starting with no kept runs");
      impl->db = open_file(file);
    }
    impl->path = file;
  } catch (const std::exception& e) {
    eng::warn(warnings, "cannot keep runs in ", file.string(), " (", e.what(),
              "); this session's runs are kept in memory only");
    return open_in_memory(level_set);
  }
  return std::make_unique<RunsDb>(Key{}, std::move(impl));
}

std::unique_ptr<RunsDb> RunsDb::open_in_memory(uint64_t level_set) {
  auto impl = std::make_unique<Impl>();
  impl->level_set = level_set;
  // SQLite makes a new private database for this name. prepare_schema finds it empty and creates
  // the same tables as in a file, while `path` stays empty.
  impl->db = open_file(":memory:");
  return std::make_unique<RunsDb>(Key{}, std::move(impl));
}

RunsDb::RunsDb(Key, std::unique_ptr<Impl> impl) : m_impl(std::move(impl)) {}
// Defaulted here, where Impl is a complete type, as unique_ptr needs in order to delete it.
RunsDb::~RunsDb() = default;

// Returns true only when the run was written. A run from another simulation version or other maps
// is turned away first, since read() would not give it back.
bool RunsDb::offer(const RunRecord& run) {
  if (run.simulation_version != kSimulationVersion || run.level_set != m_impl->level_set ||
      run.start.level < 0 || run.start.level > 7) {
    return false;
  }
  const bool won = run.outcome.won();
  const char* kind = won ? "win" : "death";
  // With no kept run of this kind the new one is written unopposed. Wins are compared by coins and
  // taps, anything else by distance.
  if (const auto kept = m_impl->read(run.start.level, kind)) {
    if (won ? !better_win(run, *kept) : !farther_death(run, *kept)) return false;
  }
  m_impl->write(run, kind);
  return true;
}

std::optional<RunRecord> RunsDb::best_win(int32_t level) const {
  return m_impl->read(level, "win");
}

std::optional<RunRecord> RunsDb::farthest_death(int32_t level) const {
  return m_impl->read(level, "death");
}

bool RunsDb::ghost_shown() const {
  const std::string value = eng::sqlite::query_text(
      m_impl->db.get(), "SELECT value FROM settings WHERE key = 'ghost_shown'");
  // Only "0", which set_ghost_shown(false) stores, means hidden; any other result counts as shown.
  return value != "0";
}

void RunsDb::set_ghost_shown(bool shown) {
  eng::sqlite::Stmt put = eng::sqlite::prepare(
      m_impl->db.get(), "INSERT OR REPLACE INTO settings(key, value) VALUES (?1, ?2)");
  sqlite3_bind_text(put.get(), 1, kGhostKey, -1, SQLITE_STATIC);
  sqlite3_bind_int(put.get(), 2, shown ? 1 : 0);
  eng::sqlite::run(m_impl->db.get(), put.get());
}

// Empty when the runs are kept in memory only.
const fs::path& RunsDb::path() const {
  return m_impl->path;
}

}  // namespace nestward::replays
