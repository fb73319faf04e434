#pragma once

#include <sqlite3.h>

#include <cstdint>
#include <string>

#include "engine/store/store_file.hpp"

namespace bench {

// The prefs table in plain SQLite, statements prepared once: the floor under the store.
class PlainPrefs {
 public:
  // A file gets the store's settings (exclusive lock, write-ahead log, synchronous NORMAL);
  // ":memory:" is the benchmarks' in-memory save.
  explicit PlainPrefs(const std::string& file) {
    if (sqlite3_open(file.c_str(), &m_db) != SQLITE_OK) return;
    const std::string schema(eng::kPrefsSchema);
    if (file != ":memory:")
      for (const char* sql : {"PRAGMA locking_mode = EXCLUSIVE", "PRAGMA journal_mode = WAL",
                              "PRAGMA synchronous = NORMAL"})
        sqlite3_exec(m_db, sql, nullptr, nullptr, nullptr);
    sqlite3_exec(m_db, schema.c_str(), nullptr, nullptr, nullptr);
    sqlite3_prepare_v2(m_db, "BEGIN IMMEDIATE", -1, &m_begin, nullptr);
    sqlite3_prepare_v2(m_db, "COMMIT", -1, &m_commit, nullptr);
    // The cheapest writes of a row: an update in place, an insert where there was none.
    sqlite3_prepare_v2(m_db, "UPDATE prefs SET type = ?2, value = ?3 WHERE key = ?1", -1, &m_update,
                       nullptr);
    sqlite3_prepare_v2(m_db, "INSERT INTO prefs(key, type, value) VALUES (?1, ?2, ?3)", -1,
                       &m_insert, nullptr);
  }
  ~PlainPrefs() {
    sqlite3_finalize(m_begin);
    sqlite3_finalize(m_commit);
    sqlite3_finalize(m_update);
    sqlite3_finalize(m_insert);
    sqlite3_close(m_db);
  }
  PlainPrefs(const PlainPrefs&) = delete;
  PlainPrefs& operator=(const PlainPrefs&) = delete;

  bool ready() const { return m_update != nullptr && m_insert != nullptr; }
  void begin() { run(m_begin); }
  void commit() { run(m_commit); }
  void put(const char* key, int32_t value) {
    write(key, "int", [value](sqlite3_stmt* s) { sqlite3_bind_int(s, 3, value); });
  }
  void put(const char* key, float value) {
    write(key, "float",
          [value](sqlite3_stmt* s) { sqlite3_bind_double(s, 3, static_cast<double>(value)); });
  }

 private:
  template <typename BindValue>
  void write(const char* key, const char* type, const BindValue& bind_value) {
    for (sqlite3_stmt* statement : {m_update, m_insert}) {
      sqlite3_bind_text(statement, 1, key, -1, SQLITE_STATIC);
      sqlite3_bind_text(statement, 2, type, -1, SQLITE_STATIC);
      bind_value(statement);
      run(statement);
      if (sqlite3_changes(m_db) > 0) return;
    }
  }
  static void run(sqlite3_stmt* statement) {
    sqlite3_step(statement);
    sqlite3_reset(statement);
  }
  sqlite3* m_db = nullptr;
  sqlite3_stmt* m_begin = nullptr;
  sqlite3_stmt* m_commit = nullptr;
  sqlite3_stmt* m_update = nullptr;
  sqlite3_stmt* m_insert = nullptr;
};

// A first flight's save in plain in-memory SQLite: each write() commits a new, higher "highscore"
// as one statement, its own transaction, as the game's frame does while the bird beats its best.
class PlainFirstFlight {
 public:
  bool ready() const { return m_db.ready(); }
  void write() {
    m_best += 0.05f;
    m_db.put("highscore", m_best);
  }

 private:
  PlainPrefs m_db{":memory:"};
  float m_best = 0.0f;
};

}  // namespace bench
