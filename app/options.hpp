#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace nestward::app {

struct Options {
  bool headless = false;
  std::optional<int64_t> frames;
  std::optional<std::filesystem::path> save_dir;
  std::optional<std::string> scene;
  std::optional<std::filesystem::path> script;
  std::optional<std::filesystem::path> record;
  std::optional<std::filesystem::path> report;
  std::optional<std::filesystem::path> screenshot;
  // A run's code, a `#run=` link, or a file holding one: play that run instead of the game.
  std::optional<std::string> replay;
  int window_width = 1280;
  int window_height = 720;
  bool fullscreen = false;
  bool help = false;
  bool version = false;
};

struct ParsedOptions {
  std::optional<Options> options;  // empty: `error` says why
  std::string error;
};

ParsedOptions parse_options(const std::vector<std::string>& args);
std::string usage_text();

}  // namespace nestward::app
