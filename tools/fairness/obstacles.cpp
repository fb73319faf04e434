/*
 * Turns the boxes of a level map into a list of obstacles ordered from left to right, and finds
 * the one at which a run ended. Gaps have no box of their own and are derived from the space
 * between neighbouring floor boxes. The search narrows the list to the kinds that fit the run's
 * end, then takes the nearest. Its result points into the caller's list, which must outlive it and
 * stay unchanged.
 */
#include "tools/fairness/obstacles.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

namespace nestward::fairness {

namespace {

constexpr float kHalfBird = 0.4f;

// An axis adds nothing where the point lies within the box's span, so inside the box the result is
// 0. For a box over x 2 to 3 and y 0 to 1, the point (5, 1) gives dx 2, dy 0 and distance 2.
float distance_to(const Obstacle& o, float x, float y) {
  const float dx = std::max({o.x0 - x, 0.0f, x - o.x1});
  const float dy = std::max({o.y0 - y, 0.0f, y - o.y1});
  return std::hypot(dx, dy);
}

}  // namespace

const char* kind_name(ObstacleKind kind) {
  switch (kind) {
    case ObstacleKind::Wall:
      return "wall";
    case ObstacleKind::Ceiling:
      return "ceiling";
    case ObstacleKind::Block:
      return "block";
    case ObstacleKind::Spikes:
      return "spikes";
    case ObstacleKind::Gap:
      return "gap";
    case ObstacleKind::Gate:
      return "gate";
  }
  return "";
}

std::string Obstacle::name() const {
  char text[64];
  std::snprintf(text, sizeof text, "%s at x %.1f", kind_name(kind), x0);
  return text;
}

std::vector<Obstacle> obstacles_of(const LevelMap& map) {
  const float floor = level_tools::floor_top(map);
  std::vector<Obstacle> out;
  std::vector<const LevelBox*> floors;
  for (const auto& b : map.boxes) {
    const Obstacle box{ObstacleKind::Wall, b.x - b.w / 2, b.x + b.w / 2, b.y - b.h / 2,
                       b.y + b.h / 2};
    const bool on_floor = std::abs(box.y0 - floor) < 0.01f;
    switch (b.kind) {
      case TileKind::Floor:
        // Floor boxes are not listed themselves; those with their top at floor height are kept for
        // finding the gaps.
        if (std::abs(box.y1 - floor) < 0.01f) floors.push_back(&b);
        break;
      case TileKind::Wall:
        out.push_back(box);
        out.back().kind = on_floor ? ObstacleKind::Wall : ObstacleKind::Ceiling;
        break;
      case TileKind::BlockTop:
        // A cap on a wall belongs to the wall; only a block standing on the floor is its own.
        if (on_floor) {
          out.push_back(box);
          out.back().kind = ObstacleKind::Block;
        }
        break;
      case TileKind::Spikes:
        out.push_back(box);
        out.back().kind = ObstacleKind::Spikes;
        break;
      case TileKind::Finish:
        out.push_back(box);
        out.back().kind = ObstacleKind::Gate;
        break;
    }
  }
  std::sort(floors.begin(), floors.end(), [](auto* a, auto* b) { return a->x < b->x; });
  for (size_t i = 1; i < floors.size(); ++i) {
    // Boxes centred at 0 and 14, each 10 wide, end at 5 and start at 9, which gives a gap from 5
    // to 9.
    const float end = floors[i - 1]->x + floors[i - 1]->w / 2;
    const float start = floors[i]->x - floors[i]->w / 2;
    if (start - end > 0.01f) out.push_back({ObstacleKind::Gap, end, start, map.min_y, floor});
  }
  std::sort(out.begin(), out.end(), [](const Obstacle& a, const Obstacle& b) {
    return a.x0 < b.x0 || (a.x0 == b.x0 && a.y0 < b.y0);
  });
  return out;
}

const Obstacle* ended_at(const std::vector<Obstacle>& obstacles, const LevelMap& map,
                         const level_tools::RunResult& run) {
  using level_tools::RunEnd;
  const float floor = level_tools::floor_top(map);
  const Obstacle* best = nullptr;
  float best_distance = std::numeric_limits<float>::infinity();
  for (const Obstacle& o : obstacles) {
    bool candidate = false;
    switch (run.end) {
      case RunEnd::Halted:  // an egg touched the gate
        candidate = o.kind == ObstacleKind::Gate;
        break;
      case RunEnd::Died:  // deadly ground or a block's side touched, spikes, the pit under a gap
        candidate = o.kind != ObstacleKind::Gate;
        break;
      case RunEnd::Unfinished:  // held somewhere: in a gap or against a block
        candidate = o.kind == ObstacleKind::Gap || o.kind == ObstacleKind::Block ||
                    o.kind == ObstacleKind::Wall;
        break;
      case RunEnd::Won:
        break;
    }
    if (!candidate) continue;
    // The bird's front meets what it runs into; a bird below the floor is in a gap.
    float d = distance_to(o, run.x + kHalfBird, run.y);
    if (run.y < floor - kHalfBird && o.kind == ObstacleKind::Gap) d = 0.0f;
    if (d < best_distance) {
      best_distance = d;
      best = &o;
    }
  }
  constexpr float kNear = 2.5f;
  if (run.end == RunEnd::Halted) return best;
  // With run.x 10 the front is at 10.4: a block at the same height starting at 12 is 1.6 away and
  // is returned, one starting at 13 is 2.6 away and is not. Without a candidate the distance is
  // still infinite, so the result is null.
  return best_distance <= kNear ? best : nullptr;
}

}  // namespace nestward::fairness
