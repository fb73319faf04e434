/*
 * Works out where saves and assets live and where an output path really leads. find_asset_dir()
 * builds its candidates from the folder of the binary, whose path executable_path() gives.
 * resolve_links() leans on in_proc() to leave links under /proc unfollowed.
 */
#include "app/paths.hpp"

#include <sys/stat.h>

#include <cstdlib>
#include <deque>
#include <system_error>

namespace nestward::app {

namespace fs = std::filesystem;

fs::path default_save_dir() {
  // A relative XDG_DATA_HOME is passed over in favour of HOME, since it would move the saves with
  // the working directory.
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

bool in_proc(const fs::path& path) {
  auto part = path.begin();
  return path.is_absolute() && ++part != path.end() && *part == "proc";
}

// Moves parts from rest to done, whose links outside /proc are already followed, so '..' can
// simply drop its last part. A link's target goes to the front of rest: for /a/link/f with link
// naming ../b, done stays /a, rest becomes '..', 'b', 'f', and the result is /b/f.
std::optional<fs::path> resolve_links(const fs::path& path) {
  // The same limit the kernel puts on a chain of links.
  constexpr int kMaxLinks = 40;
  std::error_code ec;
  const fs::path absolute = fs::absolute(path, ec);
  if (ec) return std::nullopt;
  const fs::path relative = absolute.relative_path();
  std::deque<fs::path> rest(relative.begin(), relative.end());
  fs::path done = absolute.root_path();
  int links = 0;
  while (!rest.empty()) {
    const fs::path part = rest.front();
    rest.pop_front();
    if (part.empty() || part == ".") continue;
    if (part == "..") {
      done = done.parent_path();
      continue;
    }
    const fs::path next = done / part;
    struct stat st = {};
    if (in_proc(next) || ::lstat(next.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) {
      done = next;
      continue;
    }
    if (++links > kMaxLinks) return std::nullopt;
    const fs::path target = fs::read_symlink(next, ec);
    if (ec) return std::nullopt;
    const fs::path target_parts = target.relative_path();
    rest.insert(rest.begin(), target_parts.begin(), target_parts.end());
    // A relative target is read from the folder holding the link, which done still names; an
    // absolute one starts again from the root.
    if (target.is_absolute()) done = target.root_path();
  }
  return done;
}

}  // namespace nestward::app
