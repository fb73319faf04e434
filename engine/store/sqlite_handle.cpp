#include "engine/store/sqlite_handle.hpp"

#include <sqlite3.h>

#include <cerrno>
#include <cstring>

namespace eng::sqlite {

namespace {

[[noreturn]] void fail(sqlite3* db, int rc) {
  std::string msg = db != nullptr ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
  // SQLite's own words for a failed open or read ("unable to open database file") do not say
  // why; the system's do.
  const int primary = rc & 0xff;
  int system_error = db != nullptr ? sqlite3_system_errno(db) : 0;
  // SQLite forgets the system's errno when a write finds the disk full.
  if (primary == SQLITE_FULL && system_error == 0) system_error = ENOSPC;
  if (system_error != 0 &&
      (primary == SQLITE_CANTOPEN || primary == SQLITE_IOERR || primary == SQLITE_FULL)) {
    msg = std::string(std::strerror(system_error)) + " (" + msg + ")";
  }
  throw Error(primary, msg);
}

}  // namespace

void DbCloser::operator()(sqlite3* db) const noexcept {
  // close_v2 defers the close until any statement still alive is finalized.
  sqlite3_close_v2(db);
}

void StmtFinalizer::operator()(sqlite3_stmt* stmt) const noexcept {
  sqlite3_finalize(stmt);
}

bool Error::busy() const {
  // Plain comparison is enough because fail() has already cut the code down to its primary part.
  return m_code == SQLITE_BUSY || m_code == SQLITE_LOCKED;
}

bool Error::corrupt() const {
  return m_code == SQLITE_NOTADB || m_code == SQLITE_CORRUPT;
}

Db open(const std::string& filename, int flags) {
  sqlite3* raw = nullptr;
  const int rc = sqlite3_open_v2(filename.c_str(), &raw, flags, nullptr);
  Db db(raw);  // owns the handle even when the open failed
  if (rc != SQLITE_OK) fail(db.get(), rc);
  sqlite3_extended_result_codes(db.get(), 1);
  return db;
}

Stmt prepare(sqlite3* db, std::string_view sql) {
  sqlite3_stmt* raw = nullptr;
  // The size is passed because a string_view need not end in a zero byte.
  const int rc = sqlite3_prepare_v3(db, sql.data(), static_cast<int>(sql.size()),
                                    SQLITE_PREPARE_PERSISTENT, &raw, nullptr);
  Stmt stmt(raw);
  if (rc != SQLITE_OK) fail(db, rc);
  return stmt;
}

void exec(sqlite3* db, const char* sql) {
  const int rc = sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) fail(db, rc);
}

void run(sqlite3* db, sqlite3_stmt* stmt) {
  const int rc = sqlite3_step(stmt);
  // Reset before the check, so a statement that failed can be used again too. The reset reports
  // the same error once more, so fail() still finds the right message.
  sqlite3_reset(stmt);
  sqlite3_clear_bindings(stmt);
  if (rc != SQLITE_DONE) fail(db, rc);
}

std::string query_text(sqlite3* db, std::string_view sql) {
  Stmt stmt = prepare(db, sql);
  const int rc = sqlite3_step(stmt.get());
  if (rc == SQLITE_DONE) return {};
  if (rc != SQLITE_ROW) fail(db, rc);
  const auto* text = sqlite3_column_text(stmt.get(), 0);
  // Copied here because the text belongs to the statement, which is finalized on return.
  return text != nullptr ? std::string(reinterpret_cast<const char*>(text)) : std::string();
}

}  // namespace eng::sqlite
