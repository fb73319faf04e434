#pragma once

#include <string>
#include <vector>

#include "engine/core/game_object.hpp"
#include "game/art/art_cache.hpp"
#include "game/levels/level_map.hpp"

namespace nestward {

// What a level layout offers the rest of the scene once built.
struct BuiltLevel {
  eng::GameObject* root = nullptr;
  std::vector<eng::GameObject*> letters;   // the level's letter objects, tagged "Z".."E"
  std::vector<eng::GameObject*> gates;     // tutorial gates
  std::vector<eng::GameObject*> finishes;  // the finish thresholds, tagged "Finish"
};

// Sorting layers of the world.
namespace layers {
inline constexpr int terrain = 0;
inline constexpr int pickups = 1;
inline constexpr int eggs = 2;
inline constexpr int bird = 3;
inline constexpr int effects = 4;
}  // namespace layers

// Builds the terrain, letters and tutorial gates of one map under `parent`. The gates are returned
// unwired: the tutorial panel they open is made later, with the canvas, and the scene's root hands
// it to them.
BuiltLevel build_level(eng::GameObject& parent, const LevelMap& map, int level_index,
                       ArtCache& cache);

}  // namespace nestward
