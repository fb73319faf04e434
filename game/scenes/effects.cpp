#include "game/scenes/effects.hpp"

#include <cmath>

#include "engine/anim/animator.hpp"
#include "engine/physics/rigid_body.hpp"
#include "engine/render/particle_burst.hpp"
#include "engine/render/screen_tint.hpp"
#include "engine/render/sprite.hpp"
#include "engine/ui/canvas.hpp"
#include "game/bird/s_ballMoving.hpp"
#include "game/scenes/art/art.hpp"
#include "game/scenes/level_builder.hpp"
#include "game/scenes/ui_kit.hpp"

namespace nestward::effects {

namespace {

eng::ParticleBurst& burst(eng::GameObject& o, int count, std::vector<eng::Color> colors) {
  auto& b = o.add<eng::ParticleBurst>();
  b.count = count;
  b.colors = std::move(colors);
  b.layer = layers::effects;
  return b;
}

}  // namespace

eng::Template egg_break() {
  return {"egg break", [](eng::GameObject& root) {
            auto& b = burst(root, 12, {eng::rgb(0xfff3d6), eng::rgb(0xf5deb3), eng::rgb(0xffd166)});
            b.min_speed = 1.0f;
            b.max_speed = 3.5f;
            b.lifetime = 0.7f;
            b.gravity = 14.0f;
            b.size = 0.16f;
            b.shape = eng::ParticleBurst::Shape::Square;
          }};
}

eng::Template letter_pickup() {
  return {"letter pickup", [](eng::GameObject& root) {
            // The token flies on with the bird for a few seconds.
            auto& body = root.add<eng::RigidBody>(eng::BodyType::Kinematic);
            body.gravity_scale = 0.0f;
            root.add<s_ballMoving>();
            auto& token = root.add<eng::Sprite>();
            token.drawing = art::star(0.25f, true);
            token.layer = layers::effects;
            auto& spark = root.add_child("Sparkle");
            auto& b = burst(spark, 24, {eng::rgb(0x9be15d), eng::rgb(0xffe066), eng::rgb(0xffffff)});
            b.min_speed = 2.0f;
            b.max_speed = 5.0f;
            b.lifetime = 0.8f;
            b.gravity = 2.0f;
            b.size = 0.18f;
            b.shape = eng::ParticleBurst::Shape::Star;
          }};
}

eng::Template win_burst() {
  return {"win effect", [](eng::GameObject& root) {
            root.add<eng::Canvas>().sort_order = 5;
            auto& b = burst(root, 90,
                            {eng::rgb(0xffc83d), eng::rgb(0xe8505b), eng::rgb(0x4cc26a),
                             eng::rgb(0x3fa7f5), eng::rgb(0x8a5cf6)});
            b.min_speed = 250.0f;
            b.max_speed = 750.0f;
            b.lifetime = 2.2f;
            b.gravity = 520.0f;
            b.size = 16.0f;
            b.direction = 90.0f;
            b.spread = 150.0f;
            b.shape = eng::ParticleBurst::Shape::Square;
          }};
}

eng::Template purchase_burst() {
  return {"purchase effect", [](eng::GameObject& root) {
            root.add<eng::Canvas>().sort_order = 5;
            auto& b = burst(root, 40, {eng::rgb(0xffc83d), eng::rgb(0xffe9a8), eng::rgb(0xf59e0b)});
            b.min_speed = 150.0f;
            b.max_speed = 520.0f;
            b.lifetime = 1.0f;
            b.gravity = 700.0f;
            b.size = 18.0f;
            b.shape = eng::ParticleBurst::Shape::Circle;
          }};
}

eng::Template gift_burst() {
  return {"gift burst", [](eng::GameObject& root) {
            root.add<eng::Canvas>().sort_order = 5;
            auto& b = burst(root, 70, {eng::rgb(0xe8505b), eng::rgb(0xffffff), eng::rgb(0xffc83d)});
            b.min_speed = 200.0f;
            b.max_speed = 650.0f;
            b.lifetime = 1.8f;
            b.gravity = 300.0f;
            b.size = 30.0f;
            b.shape = eng::ParticleBurst::Shape::Star;
          }};
}

void add_death_burst(eng::GameObject& object) {
  auto& b = burst(object, 36, {eng::rgb(0xffffff), eng::rgb(0xffd166), eng::rgb(0xe8505b)});
  b.min_speed = 2.0f;
  b.max_speed = 7.0f;
  b.lifetime = 1.0f;
  b.gravity = 10.0f;
  b.size = 0.22f;
  b.shape = eng::ParticleBurst::Shape::Star;
  b.emit_when_shown = true;
  b.destroy_when_done = false;
}

void add_walk_dust(eng::GameObject& object) {
  auto puffs = std::make_shared<eng::Drawing>();
  for (int i = 0; i < 3; ++i) {
    puffs->shapes.push_back(eng::circle({-0.18f * i, 0.02f * i}, 0.09f - 0.02f * i,
                                        eng::rgb(0xe8dcc4, static_cast<uint8_t>(200 - 50 * i))));
  }
  auto& sprite = object.add<eng::Sprite>(puffs, layers::effects);
  (void)sprite;
  object.add<eng::Animator>([&object](eng::Animator&, float t) {
    const float s = 0.8f + 0.3f * std::fabs(std::sin(t * 9.0f));
    object.set_scale({s, s});
  });
}

void add_speed_lines(eng::GameObject& object) {
  auto lines = std::make_shared<eng::Drawing>();
  for (int i = 0; i < 3; ++i) {
    const float y = -0.15f * i;
    lines->shapes.push_back(eng::line({{0.0f, y}, {-0.35f - 0.1f * i, y}}, 0.04f,
                                      eng::rgb(0xffffff, 150)));
  }
  object.add<eng::Sprite>(lines, layers::effects);
}

void add_bonus_glow(eng::GameObject& object) {
  object.add<eng::ScreenTint>(eng::rgb(0xffc83d, 70), 0.6f);
}

eng::DrawingRef ui_egg_picture() { return ui::world_to_ui(art::egg(), 60.0f); }

}  // namespace nestward::effects
