#pragma once

#include <sys/wait.h>

#include <algorithm>
#include <cstdint>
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

// One headless run of the game on the save in `dir` with the script's lines; the report is
// empty when the run wrote none.
struct ScriptedRun {
  int exit_code = -1;
  std::string output;
  nlohmann::json report;
};

inline ScriptedRun run_script(const std::filesystem::path& dir,
                              const std::vector<std::string>& lines, int64_t frames,
                              const std::string& scene = "GamePlay") {
  const auto script = dir / "run.script";
  {
    std::ofstream out(script);
    for (const auto& line : lines) out << line << "\n";
  }
  const auto report = dir / "run.json";
  std::filesystem::remove(report);
  std::vector<std::string> args = {"--headless",    "--frames",   std::to_string(frames),
                                   "--save-dir",    dir.string(), "--script",
                                   script.string(), "--report",   report.string()};
  if (!scene.empty()) args.insert(args.end(), {"--scene", scene});
  const auto run = run_nestward(args);
  ScriptedRun result{run.exit_code, run.output, nlohmann::json::object()};
  if (std::filesystem::exists(report)) result.report = read_json(report);
  return result;
}

// The save as a level script expects it, in play at once, tutorial done, gift taken, with more.
inline void seed_in_play(const std::filesystem::path& dir, int level,
                         std::vector<std::pair<std::string, int>> ints = {},
                         std::vector<std::pair<std::string, std::string>> strings = {}) {
  ints.insert(ints.begin(), {{"level", level}, {"isRestart", 1}, {"isTeacheing", 1}});
  strings.insert(strings.begin(), {"gift", "GOT THE GIFT"});
  seed_save(dir, ints, strings);
}

inline bool lists(const nlohmann::json& names, const std::string& name) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

inline std::filesystem::path source_path(const std::string& relative) {
  return std::filesystem::path(NESTWARD_SOURCE_DIR) / relative;
}

// The lines of a file in the source tree (a level script, say).
inline std::vector<std::string> source_lines(const std::string& relative) {
  std::ifstream in(source_path(relative));
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// The frame count a level script's "# frames: N" comment gives; 0 when it has none.
inline int script_frames(const std::vector<std::string>& lines) {
  for (const auto& line : lines)
    if (line.starts_with("# frames:")) return std::stoi(line.substr(9));
  return 0;
}

}  // namespace test_support
