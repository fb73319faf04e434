#pragma once

#include <optional>

#include "engine/core/game_object.hpp"
#include "game/art/art.hpp"
#include "game/art/art_cache.hpp"
#include "game/levels/level_map.hpp"

namespace nestward {

// What a signpost at `x` announces: the first obstacle to its right (a wall, a ceiling, spikes,
// a block, a gap in the floor or the finish gate); nothing when none lies ahead.
std::optional<art::Sign> sign_ahead(const LevelMap& map, float x);

// A signpost marker `!` of the map, drawn standing on the floor behind the bird. It is scenery
// only: no collider, so it never touches the bird or an egg.
void add_signpost(eng::GameObject& parent, const LevelMap& map, const LevelMarker& marker,
                  ArtCache& cache);

}  // namespace nestward
