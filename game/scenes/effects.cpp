#include "game/scenes/effects.hpp"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "engine/anim/frame_motion.hpp"
#include "engine/base/time.hpp"
#include "engine/core/scene.hpp"
#include "engine/input/pointer_frame.hpp"
#include "engine/physics/rigid_body.hpp"
#include "engine/render/particle_burst.hpp"
#include "engine/render/screen_tint.hpp"
#include "engine/render/sprite.hpp"
#include "engine/ui/canvas.hpp"
#include "game/art/art.hpp"
#include "game/bird/s_ballMoving.hpp"
#include "game/scenes/level_builder.hpp"
#include "game/scenes/ui_kit.hpp"

namespace nestward::effects {

namespace {

using Shape = eng::ParticleBurst::Shape;

// How a spray looks; units are metres in the world and pixels on the canvas.
struct Spray {
  // The sprays below are filled by position, so the order of these fields matters: a float
  // inserted among the others would silently shift speeds, lifetime, gravity and size.
  int count;
  std::vector<eng::Color> colors;
  float min_speed, max_speed, lifetime, gravity, size;
  Shape shape;
  // Last and defaulted, so a spray that leaves it out bursts in every direction; only win_burst
  // narrows it.
  float spread = 360.0f;
};

// Returns the new component so the caller can still change how it starts and ends, as
// add_death_burst does. Each call adds another burst, so one object can carry several.
eng::ParticleBurst& burst(eng::GameObject& o, const Spray& spray) {
  auto& b = o.add<eng::ParticleBurst>();
  b.count = spray.count;
  b.colors = spray.colors;
  b.min_speed = spray.min_speed;
  b.max_speed = spray.max_speed;
  b.lifetime = spray.lifetime;
  b.gravity = spray.gravity;
  b.size = spray.size;
  b.shape = spray.shape;
  b.spread = spray.spread;
  b.layer = layers::effects;
  return b;
}

// Puts a spawned canvas effect where the finger let go: on the control that was pressed.
class AtPointer : public eng::Component {
 public:
  void on_create() override {
    const eng::Vec2 at = eng::pointer_of(*this).position();
    object().set_position(eng::Vec3{at.x, at.y, object().position().z});
  }
  bool wants_frame() const override { return false; }
};

// A picture that pops and fades out fast: a pickup's flash, not a thing to collect.
class QuickFade : public eng::Component {
 public:
  static constexpr float kSeconds = 0.5f;
  // Halfway, at 0.25 s, k is 0.5: the scale is 1.3 and the alpha 127. The scale is written
  // outright each frame, so any other scale set on this object is lost while the fade runs.
  void on_frame() override {
    auto* sprite = object().get<eng::Sprite>();
    if (!sprite || !sprite->enabled()) return;
    m_t += eng::kFrameTime;
    // Held at 1 so that a late frame cannot make 1 - k negative, which would be undefined when
    // cast to uint8_t.
    const float k = std::min(1.0f, m_t / kSeconds);
    const float size = 1.0f + 0.6f * k;
    object().set_scale({size, size});
    sprite->tint.a = static_cast<uint8_t>(255.0f * (1.0f - k));
    // Turns off the picture only, not the object, so whatever else hangs on it keeps running. The
    // check at the top then makes later frames return at once.
    if (k >= 1.0f) sprite->set_enabled(false);
  }

 private:
  float m_t = 0.0f;
};

// Rises from where it was spawned and fades out on the way, then leaves the scene.
class RiseAndFade : public eng::Component {
 public:
  static constexpr float kSeconds = 0.9f;
  static constexpr float kRise = 1.1f;  // metres
  void on_create() override {
    m_start = object().position();
    scene().destroy(object(), kSeconds);
  }
  void on_frame() override {
    m_t = std::min(kSeconds, m_t + eng::kFrameTime);
    const float k = m_t / kSeconds;
    const float eased = 1.0f - (1.0f - k) * (1.0f - k);
    object().set_position(m_start + eng::Vec3{0.0f, kRise * eased, 0.0f});
    if (auto* sprite = object().get<eng::Sprite>()) {
      // Fully there for the first half, so it reads, then gone by the end.
      sprite->tint.a = static_cast<uint8_t>(255.0f * std::min(1.0f, 2.0f * (1.0f - k)));
    }
  }

 private:
  eng::Vec3 m_start;
  float m_t = 0.0f;
};

// A spray drawn over the user interface, spawned where a control or panel sits.
eng::Template canvas_burst(std::string name, Spray spray) {
  // The lambda owns its spray, colours included, because the argument is gone by the time the
  // template is used. burst only reads it, so each spawn starts from the same values.
  return {std::move(name), [spray = std::move(spray)](eng::GameObject& root) {
            root.add<eng::Canvas>().sort_order = 5;
            burst(root, spray);
          }};
}

}  // namespace

eng::Template egg_break() {
  return {"egg break", [](eng::GameObject& root) {
            burst(root, {12,
                         {eng::rgb(0xfff3d6), eng::rgb(0xf5deb3), eng::rgb(0xffd166)},
                         1.0f,
                         3.5f,
                         0.7f,
                         14.0f,
                         0.16f,
                         Shape::Square});
          }};
}

// Motion, flash and sparkle are separate parts: the body and s_ballMoving sit on the root, and the
// spray on a child. The sprite has to be on the root as well, since QuickFade looks for it on its
// own object.
eng::Template letter_pickup() {
  return {"letter pickup", [](eng::GameObject& root) {
            // The token flies on with the bird, but shows only for a flash.
            root.add<eng::RigidBody>(
                eng::BodyDefinition{.type = eng::BodyType::Kinematic, .gravity_scale = 0.0f});
            root.add<s_ballMoving>();
            root.add<eng::Sprite>(art::star(0.25f, true), layers::effects);
            root.add<QuickFade>();
            auto& spark = root.add_child("Sparkle");
            burst(spark, {24,
                          {eng::rgb(0x9be15d), eng::rgb(0xffe066), eng::rgb(0xffffff)},
                          2.0f,
                          5.0f,
                          0.8f,
                          2.0f,
                          0.18f,
                          Shape::Star});
          }};
}

eng::Template landing_payout(int coins) {
  return {"landing payout",
          [picture = art::payout("+" + std::to_string(coins))](eng::GameObject& root) {
            root.add<eng::Sprite>(picture, layers::effects);
            root.add<RiseAndFade>();
          }};
}

// The only spray with a limited spread, 150 degrees, so the confetti leaves as a fan and not as a
// ring.
eng::Template win_burst() {
  return canvas_burst("win effect", {90,
                                     {eng::rgb(0xffc83d), eng::rgb(0xe8505b), eng::rgb(0x4cc26a),
                                      eng::rgb(0x3fa7f5), eng::rgb(0x8a5cf6)},
                                     250.0f,
                                     750.0f,
                                     2.2f,
                                     520.0f,
                                     16.0f,
                                     Shape::Square,
                                     150.0f});
}

eng::Template purchase_burst() {
  // Sparks from the card that was bought, gone quickly and before they fall over other cards.
  return {"purchase effect", [](eng::GameObject& root) {
            root.add<eng::Canvas>().sort_order = 5;
            // This is why the template is written out instead of using canvas_burst, which has no
            // step for placing its root.
            root.add<AtPointer>();
            burst(root, {30,
                         {eng::rgb(0xffc83d), eng::rgb(0xffe9a8), eng::rgb(0xffffff)},
                         120.0f,
                         360.0f,
                         0.6f,
                         240.0f,
                         16.0f,
                         Shape::Star});
          }};
}

eng::Template gift_burst() {
  // Stars that fly out of the opened present and fade where they stop, without falling: kept
  // within kGiftBurstReach of it, they stay off the line above it and COLLECT below.
  return canvas_burst("gift burst", {90,
                                     {eng::rgb(0xe8505b), eng::rgb(0xffffff), eng::rgb(0xffc83d)},
                                     130.0f,
                                     kGiftBurstTopSpeed,
                                     kGiftBurstLifetime,
                                     0.0f,
                                     kGiftBurstSize,
                                     Shape::Star});
}

void add_death_burst(eng::GameObject& object) {
  // A hit, not a party: hard white and red shards thrown back, then grey dust that hangs.
  auto& shards = burst(object, {28,
                                {eng::rgb(0xffffff), eng::rgb(0xe8505b), eng::rgb(0x7f1d1d)},
                                4.0f,
                                9.0f,
                                0.6f,
                                16.0f,
                                0.2f,
                                Shape::Square});
  // The object is kept and shown again for later deaths, so both bursts start on being shown and
  // must not destroy it when they finish. The dust needs the same two settings, or its end would
  // take the shards' object with it.
  shards.emit_when_shown = true;
  shards.destroy_when_done = false;
  // Slower, larger and longer lived than the shards, with a slight negative gravity, so it lingers
  // after they have gone.
  auto& dust = burst(object, {14,
                              {eng::rgb(0x6b7280, 200), eng::rgb(0x9ca3af, 180)},
                              0.5f,
                              1.6f,
                              0.9f,
                              -0.6f,
                              0.45f,
                              Shape::Circle});
  dust.emit_when_shown = true;
  dust.destroy_when_done = false;
}

void add_hit_flash(eng::GameObject& object) {
  object.add<eng::ScreenTint>(eng::rgb(0xff3b3b, 90));
}

void add_walk_dust(eng::GameObject& object) {
  auto puffs = std::make_shared<eng::Drawing>();
  for (int i = 0; i < 3; ++i) {
    puffs->shapes.push_back(
        eng::circle({-0.18f * static_cast<float>(i), 0.02f * static_cast<float>(i)},
                    0.09f - 0.02f * static_cast<float>(i),
                    eng::rgb(0xe8dcc4, static_cast<uint8_t>(200 - 50 * i))));
  }
  auto& sprite = object.add<eng::Sprite>(puffs, layers::effects);
  (void)sprite;
  object.add<eng::FrameMotion>([&object](eng::FrameMotion&, float t) {
    const float s = 0.8f + 0.3f * std::fabs(std::sin(t * 9.0f));
    object.set_scale({s, s});
  });
}

void add_speed_lines(eng::GameObject& object) {
  auto lines = std::make_shared<eng::Drawing>();
  for (int i = 0; i < 3; ++i) {
    const float y = -0.15f * static_cast<float>(i);
    // All three lines start at x = 0 and trail towards -x, each longer than the one above: 0.35,
    // 0.45 and 0.55.
    lines->shapes.push_back(eng::line({{0.0f, y}, {-0.35f - 0.1f * static_cast<float>(i), y}},
                                      0.04f, eng::rgb(0xffffff, 150)));
  }
  object.add<eng::Sprite>(lines, layers::effects);
}

void add_bonus_glow(eng::GameObject& object) {
  object.add<eng::ScreenTint>(eng::rgb(0xffc83d, 70), 0.6f);
}

eng::DrawingRef ui_egg_picture() {
  return ui::world_to_ui(art::egg(), 60.0f);
}

}  // namespace nestward::effects
