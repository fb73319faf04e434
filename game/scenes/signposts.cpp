/*
 * Chooses a signpost's picture by scanning the map's boxes for the nearest left edge at or beyond
 * the marker's x, then stands the post on the floor. Gaps are not boxes, so they are inferred from
 * where consecutive floor pieces fail to meet.
 */
#include "game/scenes/signposts.hpp"

#include <cmath>
#include <limits>
#include <string>

#include "engine/render/sprite.hpp"
#include "game/scenes/level_builder.hpp"

namespace nestward {

namespace {

constexpr float kEdge = 0.01f;

}  // namespace

std::optional<art::Sign> sign_ahead(const LevelMap& map, float x) {
  const float floor = map.start_y - kLevelCellSize / 2;
  float nearest = std::numeric_limits<float>::infinity();
  std::optional<art::Sign> sign;
  auto consider = [&](float left, art::Sign what) {
    // An edge exactly at `x` still counts; on a tie the one considered first wins.
    if (left >= x && left < nearest) {
      nearest = left;
      sign = what;
    }
  };
  // The floor's pieces in x order leave the gaps between them.
  float floor_end = -std::numeric_limits<float>::infinity();
  for (const auto& b : map.boxes) {
    const float left = b.x - b.w / 2;
    const float bottom = b.y - b.h / 2;
    const bool on_floor = std::abs(bottom - floor) < kEdge;
    switch (b.kind) {
      case TileKind::Floor:
        // Only pieces whose top is level with the start's floor take part in gaps.
        if (std::abs(b.y + b.h / 2 - floor) < kEdge) {
          // Pieces spanning 0 to 10 and 12 to 20 give a gap at 10, announced from x = 10 but not
          // from 11. The first piece has nothing before it, so it opens none.
          if (floor_end > -std::numeric_limits<float>::infinity() && left - floor_end > kEdge)
            consider(floor_end, art::Sign::Gap);
          floor_end = std::max(floor_end, b.x + b.w / 2);
        }
        break;
      case TileKind::Wall:
        consider(left, on_floor ? art::Sign::Stack : art::Sign::Low);
        break;
      case TileKind::BlockTop:
        // A block raised off the floor gets no sign.
        if (on_floor) consider(left, art::Sign::Block);
        break;
      case TileKind::Spikes:
        consider(left, art::Sign::Spikes);
        break;
      case TileKind::Finish:
        consider(left, art::Sign::Land);
        break;
    }
  }
  return sign;
}

void add_signpost(eng::GameObject& parent, const LevelMap& map, const LevelMarker& marker,
                  ArtCache& cache) {
  const auto sign = sign_ahead(map, marker.x);
  if (!sign) return;
  const int which = static_cast<int>(*sign);
  auto& post = parent.add_child("Signpost");
  // The marker stands in the cell on the floor; the post's foot is on the floor's top.
  post.set_local_position({marker.x, marker.y - kLevelCellSize / 2 + art::kSignpostHeight / 2, 0});
  post.add<eng::Sprite>(
      cache.get("signpost " + std::to_string(which), [&] { return art::signpost(*sign); }),
      layers::terrain);
}

}  // namespace nestward
