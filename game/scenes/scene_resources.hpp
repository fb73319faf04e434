#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "game/art/art_cache.hpp"
#include "game/levels/level_map.hpp"
#include "game/sounds/sounds.hpp"

namespace nestward {

inline constexpr int kLevelCount = 8;

// What the scenes are built from, loaded once at start-up so a scene reload touches no file.
struct SceneResources {
  std::vector<LevelMap> levels;  // level0 .. level7
  GameSounds sounds;
  std::shared_ptr<ArtCache> art = std::make_shared<ArtCache>();
  std::string facebook_link = "https://www.facebook.com/nestwardgame";
  std::string rate_link = "https://play.google.com/store/apps/details?id=com.nestward.game";
};

// Reads assets/levels/level0.txt .. level7.txt; a bad or missing map throws LevelMapError.
SceneResources load_scene_resources(const std::filesystem::path& asset_dir);

}  // namespace nestward
