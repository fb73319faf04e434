#pragma once

#include <filesystem>
#include <memory>

namespace eng {
class Engine;
}

namespace nestward {

struct GameAssets {
  std::filesystem::path root;  // holds levels/ and fonts/
};

// Registers "splash" and "GamePlay". Throws LevelMapError for a bad level file.
void register_game_scenes(eng::Engine& engine, const GameAssets& assets);

}  // namespace nestward
