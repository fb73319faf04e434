#pragma once

#include <filesystem>
#include <memory>
#include <string_view>

namespace eng {
class Engine;
}

namespace nestward {

struct GameAssets {
  std::filesystem::path root;  // holds levels/ and fonts/
};

struct SceneResources;

// Registers "splash" and "GamePlay". Throws LevelMapError for a bad level file.
void register_game_scenes(eng::Engine& engine, const GameAssets& assets);
// The same from resources loaded beforehand (load_scene_resources), so a bad map is found before
// anything else is opened.
void register_game_scenes(eng::Engine& engine, std::shared_ptr<const SceneResources> resources);

// The names register_game_scenes gives the scenes.
bool is_game_scene(std::string_view name);

}  // namespace nestward
