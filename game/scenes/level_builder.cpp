#include "game/scenes/level_builder.hpp"

#include <algorithm>
#include <cstdio>
#include <string>

#include "engine/anim/frame_motion.hpp"
#include "engine/physics/box_collider.hpp"
#include "engine/render/sprite.hpp"
#include "game/art/art.hpp"
#include "game/scenes/play_physics.hpp"
#include "game/scenes/signposts.hpp"
#include "game/settings/s_teachingSteps.hpp"
#include "game/state/keys.hpp"

namespace nestward {

namespace {

using play_physics::kLowHeight;
using play_physics::kSafeSkin;
using play_physics::kSafeSkinSetBack;

constexpr float kSpikeDrawHeight = 0.42f;  // how tall spikes are drawn
constexpr float kCapDrawHeight = 0.35f;    // how much of a block is drawn as its wooden cap
constexpr float kFinishArchHeight = 3.0f;  // how tall the finish arch is drawn

std::string size_key(const char* what, float w, float h) {
  char key[64];
  std::snprintf(key, sizeof key, "%s %.3fx%.3f", what, w, h);
  return key;
}

// Terrain pictures by size, drawn once for every load of the scene.
eng::DrawingRef floor_art(ArtCache& cache, float w, float h) {
  return cache.get(size_key("floor", w, h), [&] { return art::floor_block(w, h); });
}
eng::DrawingRef wall_art(ArtCache& cache, float w, float h) {
  return cache.get(size_key("wall", w, h), [&] { return art::wall_block(w, h); });
}
eng::DrawingRef top_art(ArtCache& cache, float w, float h) {
  return cache.get(size_key("top", w, h), [&] { return art::block_top(w, h); });
}
eng::DrawingRef spike_art(ArtCache& cache, float w, float h) {
  return cache.get(size_key("spikes", w, h), [&] { return art::spikes(w, h); });
}

const char* name_of(TileKind kind) {
  switch (kind) {
    case TileKind::Floor:
      return "Floor";
    case TileKind::BlockTop:
      return "Block top";
    case TileKind::Wall:
      return "Wall";
    case TileKind::Spikes:
      return "Spikes";
    case TileKind::Finish:
      return "Finish gate";
  }
  return "Tile";
}

eng::GameObject& solid(eng::GameObject& parent, std::string name, const char* tag, float x, float y,
                       float w, float h, float friction = 1.0f) {
  auto& o = parent.add_child(std::move(name));
  o.set_tag(tag);
  o.set_local_position({x, y, 0});
  eng::ColliderDefinition box;
  box.size = {w, h};
  box.friction = friction;
  o.add<eng::BoxCollider>(box);
  return o;
}

// The map's solid boxes: floors, walls, blocks, spikes and the finish thresholds.
void add_solids(eng::GameObject& root, const LevelMap& map, ArtCache& cache, BuiltLevel& built) {
  for (const auto& box : map.boxes) {
    if (box.kind == TileKind::BlockTop) {
      // A block is deadly at its sides and safe on top: eggs that run into it stop, and a bird
      // stacked just high enough lands on it. It is drawn that way too: brick under a wooden cap.
      solid(root, "Block", tags::Ground1, box.x, box.y - kSafeSkin / 2, box.w, box.h - kSafeSkin);
      solid(root, "Block top", tags::Ground, box.x + kSafeSkinSetBack / 2,
            box.y + box.h / 2 - kSafeSkin / 2, box.w - kSafeSkinSetBack, kSafeSkin);
      const float cap = std::min(box.h, kCapDrawHeight);
      if (box.h > cap) {
        auto& face = root.add_child("Block face");
        face.set_local_position({box.x, box.y - cap / 2, 0});
        face.add<eng::Sprite>(wall_art(cache, box.w, box.h - cap), layers::terrain);
      }
      auto& top = root.add_child("Block cap");
      top.set_local_position({box.x, box.y + box.h / 2 - cap / 2, 0});
      top.add<eng::Sprite>(top_art(cache, box.w, cap), layers::terrain);
      continue;
    }
    // Spikes and the finish threshold lie low, under the bird's body: only its feet (or eggs)
    // reach them, so the feet decide a death on spikes and a win at the gate.
    const bool low = box.kind == TileKind::Spikes || box.kind == TileKind::Finish;
    const float height = low ? std::min(box.h, kLowHeight) : box.h;
    // The threshold is set into the ground it stands on, its top flush with the floor: a lip
    // would lift the feet over its edge and drop them on it again, a second touch of the finish.
    const float bottom = box.y - box.h / 2 - (box.kind == TileKind::Finish ? height : 0.0f);
    auto& o =
        solid(root, name_of(box.kind), tag_of(box.kind), box.x, bottom + height / 2, box.w, height);
    auto& sprite = o.add<eng::Sprite>();
    sprite.layer = layers::terrain;
    if (box.kind == TileKind::Finish) {
      built.finishes.push_back(&o);
      // The gate's threshold is what counts; the arch over it is only seen.
      sprite.drawing = top_art(cache, box.w, height);
      auto& arch = o.add_child("Finish arch");
      arch.set_local_position({0.0f, (kFinishArchHeight + height) / 2, 0.0f});
      arch.add<eng::Sprite>(
          cache.get("finish gate", [] { return art::finish_gate(kFinishArchHeight); }),
          layers::pickups);
    } else if (low) {
      // The points are drawn taller than what they touch, so the danger reads from afar.
      auto& points = o.add_child("Spike points");
      points.set_local_position({0.0f, (kSpikeDrawHeight - height) / 2, 0.0f});
      points.add<eng::Sprite>(spike_art(cache, box.w, kSpikeDrawHeight), layers::terrain);
    } else {
      sprite.drawing = box.kind == TileKind::Wall ? wall_art(cache, box.w, box.h)
                                                  : floor_art(cache, box.w, box.h);
    }
  }
}

void add_ground_beyond_the_ends(eng::GameObject& root, const LevelMap& map, ArtCache& cache) {
  // The ground runs on past both ends of the map, drawn only: the camera sees a little behind the
  // start (and past the end at the finish), where a floor that stopped would hang in the air.
  for (const auto& box : map.boxes) {
    if (box.kind != TileKind::Floor) continue;
    const float left = box.x - box.w / 2, right = box.x + box.w / 2;
    for (const float side : {-1.0f, 1.0f}) {
      const bool at_end = side < 0 ? left <= map.min_x + 0.01f : right >= map.max_x - 0.01f;
      if (!at_end) continue;
      auto& beyond = root.add_child(side < 0 ? "Ground before" : "Ground after");
      const float edge = side < 0 ? left : right;
      // A copy of the floor's own picture, so its grass and pebbles run on alike.
      beyond.set_local_position({edge + side * box.w / 2, box.y, 0});
      beyond.add<eng::Sprite>(floor_art(cache, box.w, box.h), layers::terrain);
    }
  }
}

void add_pit_and_removers(eng::GameObject& root, const LevelMap& map) {
  const float width = map.max_x - map.min_x;
  const float centre_x = (map.max_x + map.min_x) / 2;
  // A fall through a gap in the floor ends on deadly ground far below; eggs that stray behind
  // the start or drop under the level are removed.
  solid(root, "Pit floor", tags::Ground1, centre_x, map.min_y - 3.0f, width + 40.0f, 1.0f);
  solid(root, "Remover behind", tags::Delete, map.min_x - 8.0f, 0.0f, 1.0f, 60.0f);
  solid(root, "Remover below", tags::Delete, centre_x, map.min_y - 12.0f, width + 60.0f, 1.0f);
}

// The markers: signposts, tutorial gates and letters.
void add_markers(eng::GameObject& root, const LevelMap& map, ArtCache& cache, BuiltLevel& built) {
  for (const auto& marker : map.markers) {
    if (marker.symbol == 'S') continue;
    if (marker.symbol == '!') {
      add_signpost(root, map, marker, cache);
      continue;
    }
    if (marker.symbol == '?') {
      // The gate stands from the floor to the top of the map, so the bird cannot pass it by.
      const float height = map.max_y - map.min_y;
      auto& gate = root.add_child("Tutorial gate");
      gate.set_local_position({marker.x, map.min_y + height / 2, 0});
      gate.add<eng::BoxCollider>(0.5f, height, true);
      gate.add<s_teachingSteps>();
      auto& sprite = gate.add<eng::Sprite>();
      sprite.drawing =
          cache.get(size_key("gate", 0.0f, height), [&] { return art::tutorial_gate(height); });
      sprite.layer = layers::pickups;
      // A confirmed tutorial switches the gate's collider off; the gate then fades from view.
      auto* collider = gate.get<eng::BoxCollider>();
      gate.add<eng::FrameMotion>([collider, &sprite](eng::FrameMotion&, float) {
        sprite.tint.a = collider->enabled() ? 255 : 0;
      });
      built.gates.push_back(&gate);
      continue;
    }
    const std::string tag(1, marker.symbol);
    auto& letter = root.add_child("Letter " + tag);
    letter.set_tag(tag);
    letter.set_local_position({marker.x, marker.y, 0});
    letter.add<eng::BoxCollider>(0.6f, 0.6f, true);
    auto& sprite = letter.add<eng::Sprite>();
    sprite.drawing = cache.get(std::string("letter ") + marker.symbol,
                               [&] { return art::letter_token(marker.symbol); });
    sprite.layer = layers::pickups;
    built.letters.push_back(&letter);
  }
}

}  // namespace

BuiltLevel build_level(eng::GameObject& parent, const LevelMap& map, int level_index,
                       ArtCache& cache) {
  BuiltLevel built;
  auto& root = parent.add_child("Level " + std::to_string(level_index));
  built.root = &root;

  add_solids(root, map, cache, built);
  add_ground_beyond_the_ends(root, map, cache);
  add_pit_and_removers(root, map);
  add_markers(root, map, cache, built);
  return built;
}

}  // namespace nestward
