#pragma once

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "cli_runner.hpp"
#include "file_bytes.hpp"

namespace reliability {

using test_support::read_text;
using test_support::write_text;

// The names in a folder, sorted, to show what a run left there.
inline std::vector<std::string> names_in(const std::filesystem::path& dir) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

// Twenty headless frames on the save in `save`, through the shell; `launcher` (the words that
// start the game as nobody, say) replaces the plain binary when given.
inline test_support::RunResult play(const std::filesystem::path& save,
                                    const std::vector<std::string>& more = {},
                                    const std::vector<std::string>& launcher = {}) {
  using test_support::shell_quote;
  std::string command;
  for (const auto& word : launcher) command += shell_quote(word) + " ";
  if (launcher.empty()) command += shell_quote(NESTWARD_BINARY);
  command += " --headless --frames 20 --save-dir " + shell_quote(save.string());
  for (const auto& word : more) command += " " + shell_quote(word);
  return test_support::run_shell(command);
}

}  // namespace reliability
