#pragma once

#include <filesystem>

#include "cli_runner.hpp"

namespace reliability {

// A copy of the built game, its binary and assets, in a folder every user may read: the game
// finds its assets next to itself, so cases can hand it other maps, and cases run as nobody can
// start it wherever the build tree lives.
class GameCopy {
 public:
  GameCopy() {
    namespace fs = std::filesystem;
    const fs::path built = fs::path(NESTWARD_BINARY).parent_path();
    fs::permissions(m_dir.path, fs::perms::owner_all | fs::perms::group_read |
                                    fs::perms::group_exec | fs::perms::others_read |
                                    fs::perms::others_exec);
    fs::copy_file(built / "nestward", binary());
    fs::copy(built / "assets", m_dir.path / "assets", fs::copy_options::recursive);
  }

  std::filesystem::path binary() const { return m_dir.path / "nestward"; }
  std::filesystem::path level(int n) const {
    return m_dir.path / "assets" / "levels" / ("level" + std::to_string(n) + ".txt");
  }

 private:
  test_support::TempDir m_dir;
};

}  // namespace reliability
