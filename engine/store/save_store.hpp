#pragma once

#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "engine/store/file_lock.hpp"
#include "engine/store/key_store.hpp"
#include "engine/store/log_checkpointer.hpp"
#include "engine/store/sqlite_handle.hpp"
#include "engine/store/store_error.hpp"

namespace eng {

enum class PrefType { Int, Float, String };

struct PrefValue {
  PrefType type;
  std::variant<int32_t, float, std::string> value;

  friend bool operator==(const PrefValue&, const PrefValue&) = default;
};

// The saved keys. Reads come from memory; writes change memory at once and reach the file at the
// next commit(), all in one transaction, so a killed process loses at most the frame in flight.
// Not thread-safe: the game loop owns it.
class SaveStore final : public KeyStore {
  struct Key {};  // keeps the constructor for open() and open_in_memory()

 public:
  // Opens or creates dir/save.db (creating dir if missing). A file that is not a valid store is
  // renamed to save.db.corrupt-<unix time>, a warning naming it goes to `warnings`, and the store
  // starts empty. Throws StoreLockedError when another process holds the save, StoreError when
  // the folder cannot be created or written.
  static std::unique_ptr<SaveStore> open(const std::filesystem::path& dir, std::ostream& warnings);
  // Backed by a private in-memory database; for tests and benchmarks.
  static std::unique_ptr<SaveStore> open_in_memory();

  SaveStore(Key, sqlite::Db db, FileLock lock, std::filesystem::path path);
  SaveStore(const SaveStore&) = delete;
  SaveStore& operator=(const SaveStore&) = delete;
  // Commits what is pending; a failure here cannot be reported and is dropped.
  ~SaveStore();

  // A missing key, or one stored with another type, reads as the default.
  int32_t get_int(std::string_view key) const override;
  float get_float(std::string_view key, float fallback) const override;
  std::string get_string(std::string_view key) const override;
  std::optional<PrefValue> find(std::string_view key) const;

  void set_int(std::string_view key, int32_t v) override;
  // Throws std::invalid_argument for NaN, which SQLite cannot store.
  void set_float(std::string_view key, float v) override;
  void set_string(std::string_view key, std::string_view v) override;
  // Every row goes at the next commit, before any write made after this call.
  void erase_all() override;

  bool dirty() const { return m_erase_pending || !m_pending.empty(); }
  // Writes everything since the last commit in one transaction; true if it wrote. Throws
  // StoreError (with the writes still pending) when the file cannot be written.
  bool commit();
  // How many commits have written so far: a frame that moved it has something new to copy.
  int64_t commits_written() const { return m_commits_written; }
  // Folds the write-ahead log back into the save file and empties it, so the file alone holds
  // every commit (throws StoreError). For a copy of the save's bytes that must stay small.
  void fold_log();
  // From now on the write-ahead log is folded back into the file on a thread of the store's own,
  // not inside the commit that fills it (see LogCheckpointer). Does nothing for an in-memory
  // store, where no thread can start, or a second time. A window asks for it after its first
  // frame: a program's first thread makes libX11's start-up slower.
  void checkpoint_aside();

  // Sorted by key.
  std::vector<std::pair<std::string, PrefValue>> entries() const;
  // Empty for an in-memory store.
  const std::filesystem::path& path() const { return m_path; }

 private:
  void put(std::string_view key, PrefValue v);

  // Declaration order is destruction order in reverse: statements, then the database, then the
  // lock, so the lock outlives every use of the file.
  FileLock m_lock;
  sqlite::Db m_db;
  sqlite::Stmt m_begin;
  sqlite::Stmt m_commit;
  sqlite::Stmt m_delete_all;
  sqlite::Stmt m_update;
  sqlite::Stmt m_insert;
  std::filesystem::path m_path;

  using Values = std::map<std::string, PrefValue, std::less<>>;
  void write_row(const Values::value_type& entry);
  Values m_values;
  // The entries written since the last commit: a frame writes a few, and a first flight writes
  // one every frame, so a short list that keeps its room beats a set that allocates per key.
  std::vector<Values::iterator> m_pending;
  bool m_erase_pending = false;
  int64_t m_commits_written = 0;
  // Last, so that it stops before anything it uses goes. Null while SQLite checkpoints inside the
  // commit.
  std::unique_ptr<LogCheckpointer> m_checkpointer;
};

}  // namespace eng
