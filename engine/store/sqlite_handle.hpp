#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace eng::sqlite {

struct DbCloser {
  void operator()(sqlite3* db) const noexcept;
};
struct StmtFinalizer {
  void operator()(sqlite3_stmt* stmt) const noexcept;
};

using Db = std::unique_ptr<sqlite3, DbCloser>;
using Stmt = std::unique_ptr<sqlite3_stmt, StmtFinalizer>;

// A failed SQLite call; code() is the primary result code so callers can tell a busy file from a
// corrupt one.
class Error : public std::runtime_error {
 public:
  Error(int code, const std::string& what) : std::runtime_error(what), m_code(code) {}
  int code() const { return m_code; }
  bool busy() const;     // another connection holds the file
  bool corrupt() const;  // not a database, or a damaged one

 private:
  int m_code;
};

Db open(const std::string& filename, int flags);
Stmt prepare(sqlite3* db, std::string_view sql);
// For fixed statements without parameters (pragmas, BEGIN, ...).
void exec(sqlite3* db, const char* sql);
// Runs a statement that returns no rows, then resets it for the next use.
void run(sqlite3* db, sqlite3_stmt* stmt);
// Runs a one-row, one-column query and returns its text ("" when it yields no row).
std::string query_text(sqlite3* db, std::string_view sql);

}  // namespace eng::sqlite
