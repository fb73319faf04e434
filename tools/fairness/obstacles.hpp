#pragma once

// The obstacles of a level as a player names them, and which one a lost run ended at.
#include <string>
#include <vector>

#include "game/levels/level_map.hpp"
#include "tools/level_game.hpp"

namespace nestward::fairness {

// A wall stands on the floor (its safe cap is part of it), a ceiling hangs above it, a block is
// safe ground standing on the floor, a gap is a hole in the floor, the gate is the finish.
enum class ObstacleKind { Wall, Ceiling, Block, Spikes, Gap, Gate };
const char* kind_name(ObstacleKind kind);

struct Obstacle {
  ObstacleKind kind = ObstacleKind::Wall;
  float x0 = 0.0f, x1 = 0.0f;  // left and right edge
  float y0 = 0.0f, y1 = 0.0f;  // bottom and top
  std::string name() const;    // "wall at x 13.8"
};

std::vector<Obstacle> obstacles_of(const LevelMap& map);

// Where a run that was not won ended: the obstacle it ended at, or null when nothing lies near.
const Obstacle* ended_at(const std::vector<Obstacle>& obstacles, const LevelMap& map,
                         const level_tools::RunResult& run);

}  // namespace nestward::fairness
