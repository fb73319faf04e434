#include "game/scenes/level_builder.hpp"

#include "engine/physics/box_collider.hpp"
#include "engine/render/sprite.hpp"
#include "game/scenes/art/art.hpp"
#include "game/settings/s_teachingSteps.hpp"
#include "game/state/keys.hpp"

namespace nestward {

namespace {

eng::DrawingRef art_for(const LevelBox& box) {
  switch (box.kind) {
    case TileKind::Floor:
      return art::floor_block(box.w, box.h);
    case TileKind::BlockTop:
      return art::block_top(box.w, box.h);
    case TileKind::Wall:
      return art::wall_block(box.w, box.h);
    case TileKind::Spikes:
      return art::spikes(box.w, box.h);
    case TileKind::Finish:
      return art::finish_gate(box.h);
  }
  return nullptr;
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
  auto& collider = o.add<eng::BoxCollider>(w, h);
  collider.friction = friction;
  return o;
}

}  // namespace

BuiltLevel build_level(eng::GameObject& parent, const LevelMap& map, int level_index,
                       eng::GameObject* teaching_panel) {
  BuiltLevel built;
  auto& root = parent.add_child("Level " + std::to_string(level_index));
  built.root = &root;

  for (const auto& box : map.boxes) {
    auto& o = solid(root, name_of(box.kind), tag_of(box.kind), box.x, box.y, box.w, box.h);
    auto& sprite = o.add<eng::Sprite>();
    sprite.drawing = art_for(box);
    sprite.layer = layers::terrain;
  }

  const float width = map.max_x - map.min_x;
  const float centre_x = (map.max_x + map.min_x) / 2;
  // A fall through a gap in the floor ends on deadly ground far below; eggs that stray behind
  // the start or drop under the level are removed.
  solid(root, "Pit floor", tags::Ground1, centre_x, map.min_y - 3.0f, width + 40.0f, 1.0f);
  solid(root, "Remover behind", tags::Delete, map.min_x - 8.0f, 0.0f, 1.0f, 60.0f);
  solid(root, "Remover below", tags::Delete, centre_x, map.min_y - 12.0f, width + 60.0f, 1.0f);

  for (const auto& marker : map.markers) {
    if (marker.symbol == 'S') continue;
    if (marker.symbol == '?') {
      // The gate stands from the floor to the top of the map, so the bird cannot pass it by.
      const float height = map.max_y - map.min_y;
      auto& gate = root.add_child("Tutorial gate");
      gate.set_local_position({marker.x, map.min_y + height / 2, 0});
      gate.add<eng::BoxCollider>(0.5f, height, true);
      auto& steps = gate.add<s_teachingSteps>();
      steps.teaching = {teaching_panel};
      auto& sprite = gate.add<eng::Sprite>();
      sprite.drawing = art::tutorial_gate(height);
      sprite.layer = layers::pickups;
      built.gates.push_back(&gate);
      continue;
    }
    const std::string tag(1, marker.symbol);
    auto& letter = root.add_child("Letter " + tag);
    letter.set_tag(tag);
    letter.set_local_position({marker.x, marker.y, 0});
    letter.add<eng::BoxCollider>(0.6f, 0.6f, true);
    auto& sprite = letter.add<eng::Sprite>();
    sprite.drawing = art::letter_token(marker.symbol);
    sprite.layer = layers::pickups;
    built.letters.push_back(&letter);
  }
  return built;
}

}  // namespace nestward
