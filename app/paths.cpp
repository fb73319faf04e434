#include "app/paths.hpp"

#include <cstdlib>
#include <system_error>

namespace nestward::app {

namespace fs = std::filesystem;

fs::path default_save_dir() {
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg && fs::path(xdg).is_absolute()) {
    return fs::path(xdg) / "nestward";
  }
  if (const char* home = std::getenv("HOME"); home && *home) {
    return fs::path(home) / ".local" / "share" / "nestward";
  }
  return {};
}

fs::path executable_path(const char* argv0) {
  std::error_code ec;
  auto self = fs::read_symlink("/proc/self/exe", ec);
  if (!ec) return self;
  return fs::absolute(argv0 ? argv0 : "nestward", ec);
}

AssetSearch find_asset_dir(const fs::path& executable) {
  AssetSearch search;
  const fs::path bin = executable.parent_path();
  std::vector<fs::path> candidates = {bin / "assets", bin.parent_path() / "share" / "nestward"};
#ifdef NESTWARD_BUILD_ASSET_DIR
  candidates.emplace_back(NESTWARD_BUILD_ASSET_DIR);
#endif
  for (const auto& dir : candidates) {
    search.looked_in.push_back(dir);
    std::error_code ec;
    if (fs::is_directory(dir / "levels", ec) && fs::is_directory(dir / "fonts", ec)) {
      search.found = dir;
      return search;
    }
  }
  return search;
}

}  // namespace nestward::app
