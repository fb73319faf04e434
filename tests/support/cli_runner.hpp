#pragma once

#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "engine/store/save_store.hpp"

namespace test_support {

// A temporary folder that removes itself.
struct TempDir {
  std::filesystem::path path;
  TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "nestward-XXXXXX").string();
    path = mkdtemp(pattern.data());
  }
  ~TempDir() {
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
};

struct RunResult {
  int exit_code = -1;
  std::string output;  // stdout and stderr together
};

inline std::string shell_quote(const std::string& s) {
  std::string q = "'";
  for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}

// Runs a shell command line and collects what it printed.
inline RunResult run_shell(std::string command) {
  command += " 2>&1";
  RunResult result;
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
  char buffer[4096];
  while (size_t n = fread(buffer, 1, sizeof buffer, pipe.get())) result.output.append(buffer, n);
  const int status = pclose(pipe.release());
  result.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return result;
}

// Runs the game binary with these arguments and collects what it printed.
inline RunResult run_nestward(const std::vector<std::string>& args) {
  std::string command = shell_quote(NESTWARD_BINARY);
  for (const auto& a : args) command += " " + shell_quote(a);
  return run_shell(command);
}

// Writes keys into DIR/save.db the way the game stores them.
inline void seed_save(const std::filesystem::path& dir,
                      const std::vector<std::pair<std::string, int>>& ints,
                      const std::vector<std::pair<std::string, std::string>>& strings = {}) {
  std::ostringstream warnings;
  auto store = eng::SaveStore::open(dir, warnings);
  for (const auto& [k, v] : ints) store->set_int(k, v);
  for (const auto& [k, v] : strings) store->set_string(k, v);
  store->commit();
}

inline nlohmann::json read_json(const std::filesystem::path& file) {
  std::ifstream in(file);
  return nlohmann::json::parse(in);
}

inline std::filesystem::path source_path(const std::string& relative) {
  return std::filesystem::path(NESTWARD_SOURCE_DIR) / relative;
}

}  // namespace test_support
