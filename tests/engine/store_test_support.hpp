#pragma once

#include <sqlite3.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>

#include "engine/store/sqlite_handle.hpp"
#include "file_bytes.hpp"

namespace store_test {

// A fresh folder under the temp dir, removed with everything in it.
class TempDir {
 public:
  TempDir() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "nestward-store-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) std::abort();
    m_path = pattern;
  }
  ~TempDir() {
    std::error_code ec;
    std::filesystem::remove_all(m_path, ec);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::filesystem::path& path() const { return m_path; }
  std::filesystem::path save_file() const { return m_path / "save.db"; }

 private:
  std::filesystem::path m_path;
};

using test_support::read_text;
using test_support::write_text;

// A plain connection, as a tool like the sqlite3 shell would make.
inline eng::sqlite::Db open_raw(const std::filesystem::path& file) {
  return eng::sqlite::open(file.string(), SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
}

}  // namespace store_test
