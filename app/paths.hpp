#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace nestward::app {

// $XDG_DATA_HOME/nestward, else ~/.local/share/nestward; empty when neither can be known.
std::filesystem::path default_save_dir();

struct AssetSearch {
  std::optional<std::filesystem::path> found;
  std::vector<std::filesystem::path> looked_in;
};
// The game's assets sit next to the binary (build tree), in ../share/nestward (installed), or in
// the build folder this binary was made in.
AssetSearch find_asset_dir(const std::filesystem::path& executable);
std::filesystem::path executable_path(const char* argv0);

// Where `path` leads once every symbolic link on the way is followed, the last one too even when
// what it names does not exist yet (a write through it would create that). Links inside /proc
// are left as they are: they name open files, not paths. Empty when the links loop.
std::optional<std::filesystem::path> resolve_links(const std::filesystem::path& path);
// True for an absolute path inside /proc.
bool in_proc(const std::filesystem::path& path);

}  // namespace nestward::app
