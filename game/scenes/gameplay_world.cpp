#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <utility>

#include "engine/anim/frame_motion.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/physics/box_collider.hpp"
#include "engine/physics/rigid_body.hpp"
#include "engine/render/backdrop.hpp"
#include "engine/render/camera_rig.hpp"
#include "engine/render/particle_burst.hpp"
#include "engine/render/sprite.hpp"
#include "game/art/art.hpp"
#include "game/bird/death_beat.hpp"
#include "game/bird/halted_rest.hpp"
#include "game/bird/s_birdMovement.hpp"
#include "game/bird/s_new_eggsManager.hpp"
#include "game/bird/s_sliderBarsetPos.hpp"
#include "game/bird/s_walkeffectManager.hpp"
#include "game/bird/tap_refusal.hpp"
#include "game/reward/payout_feedback.hpp"
#include "game/reward/s_buttomBird.hpp"
#include "game/scenes/effects.hpp"
#include "game/scenes/gameplay_parts.hpp"
#include "game/scenes/hidden_with.hpp"
#include "game/scenes/play_physics.hpp"
#include "game/scenes/scene_resources.hpp"
#include "game/state/keys.hpp"

namespace nestward {

namespace {

using namespace play_physics;

// The lambda owns its own picture reference, so the template stays usable after this function
// returns.
eng::Template egg_template(eng::DrawingRef picture) {
  return eng::Template{"egg", [picture = std::move(picture)](eng::GameObject& egg) {
                         egg.set_tag(tags::Eggs);
                         egg.add<eng::RigidBody>(eng::BodyDefinition{.fixed_rotation = true});
                         auto& collider = egg.add<eng::BoxCollider>(kEggWidth, kEggHeight);
                         collider.friction = 0.0f;
                         collider.density = 1.0f;
                         auto& sprite = egg.add<eng::Sprite>();
                         sprite.drawing = picture;
                         sprite.layer = layers::eggs;
                         auto& follower = egg.add<s_new_eggsManager>();
                         follower.particalSystem_dieEffect = effects::egg_break();
                       }};
}

// Each cache key joins the layer name and the level number, such as "Clouds 2", because the
// drawing depends on both. Without the number, levels would share one picture.
void build_backdrops(eng::GameObject& level_root, int level, ArtCache& cache) {
  const std::string n = std::to_string(level);
  auto layer = [&](const char* name, float parallax, eng::DrawingRef (*draw)(int)) {
    auto& o = level_root.add_child(name);
    o.add<eng::Backdrop>(cache.get(std::string(name) + " " + n, [&] { return draw(level); }),
                         parallax);
  };
  layer("Sky", 0.0f, art::sky);
  layer("Far hills", 0.15f, art::far_hills);
  layer("Clouds", 0.3f, art::clouds);
  layer("Near hills", 0.5f, art::near_hills);
}

// A gentle bob of the shown skin while the bird runs; switched off when it dies.
eng::FrameMotion::Step bird_bob(std::array<eng::GameObject*, 8> skins) {
  return [skins](eng::FrameMotion&, float t) {
    const float squash = 1.0f + 0.06f * std::sin(t * 14.0f);
    for (auto* skin : skins) {
      skin->set_scale({2.0f - squash, squash});
      skin->set_local_position({0.0f, 0.04f * std::sin(t * 14.0f), 0.0f});
    }
  };
}

// The levels side by side under the world, each with its backdrops behind it.
std::array<BuiltLevel, kLevelCount> build_levels(eng::GameObject& world,
                                                 const SceneResources& resources) {
  std::array<BuiltLevel, kLevelCount> levels{};
  auto& cache = *resources.art;
  for (int n = 0; n < kLevelCount; ++n) {
    levels[n] = build_level(world, resources.levels[n], n, cache);
    build_backdrops(*levels[n].root, n, cache);
  }
  return levels;
}

struct BirdBody {
  eng::GameObject& object;
  HaltedRest& rest;
  std::array<eng::GameObject*, 8> skins;
};

// The player's bird: a body with a box at the first level's start, one skin a shop bird.
BirdBody build_bird_body(eng::GameObject& world, const SceneResources& resources,
                         const std::array<BuiltLevel, kLevelCount>& levels) {
  const auto& first = resources.levels[0];
  auto& bird = world.add_child("Bird");
  bird.set_tag(tags::Player);
  bird.set_position(first.start_x, first.start_y - kLevelCellSize / 2 + kStandHeight);
  bird.add<eng::RigidBody>(eng::BodyDefinition{.fixed_rotation = true});
  auto& box = bird.add<eng::BoxCollider>(kBirdSize, kBirdSize);
  box.friction = 0.0f;
  auto& rest = bird.add<HaltedRest>();
  rest.body = bird.get<eng::RigidBody>();
  // An egg's edge or the feet's flat sole, whichever is further: the bevel rises off the ground.
  rest.reach_ahead = std::max(kEggWidth / 2, kFeetWidth / 2 - kFeetBevel);
  for (const auto& level : levels) {
    rest.thresholds.insert(rest.thresholds.end(), level.finishes.begin(), level.finishes.end());
  }
  bird.add<eng::AudioSource>();

  std::array<eng::GameObject*, 8> skins{};
  for (int k = 0; k < 8; ++k) {
    auto& skin = bird.add_child(std::string("Skin ") + std::string(art::bird_name(k)));
    auto& sprite = skin.add<eng::Sprite>();
    sprite.drawing = resources.art->get("bird " + std::to_string(k), [k] { return art::bird(k); });
    sprite.layer = layers::bird;
    skin.set_shown(k == 0);
    skins[k] = &skin;
  }
  bird.add<eng::FrameMotion>(bird_bob(skins));

  auto& outlet = bird.add_child(names::egg_outlet);
  outlet.set_local_position({0.0f, -kOutletBelow, 0.0f});
  return {bird, rest, skins};
}

// The bottom bird under the body: the feet that land, grip when halted, raise dust and pay out.
s_buttomBird& build_feet(eng::GameObject& bird, HaltedRest& rest, const SceneResources& resources) {
  auto& feet = bird.add_child("Bottom bird");
  feet.set_local_position({0.0f, -kFeetBelow, 0.0f});
  auto& feet_box = feet.add<eng::BoxCollider>(kFeetWidth, kFeetHeight);
  feet_box.bottom_bevel = kFeetBevel;
  rest.feet = &feet_box;
  rest.halted_grip = kHaltedFriction;
  feet.add<eng::AudioSource>();
  auto& dust = feet.add_child("Walk dust");
  dust.set_local_position({-0.3f, -0.05f, 0.0f});
  effects::add_walk_dust(dust);
  dust.set_shown(false);
  auto& trail = feet.add_child("Run trail");
  trail.set_local_position({-0.55f, 0.3f, 0.0f});
  effects::add_speed_lines(trail);
  trail.set_shown(false);
  auto& walk = feet.add<s_walkeffectManager>();
  walk.walkEffect = &trail;

  auto& bottom = feet.add<s_buttomBird>();
  bottom.effectWaling = &dust;
  auto& payout = feet.add<PayoutFeedback>();
  payout.feet = &bottom;
  payout.landing_pop = effects::landing_payout(s_buttomBird::kLandingCoins);
  payout.voice = &feet.add<eng::AudioSource>();
  payout.coin_audio = resources.sounds.coin;
  payout.tick_audio = resources.sounds.coin_tick;
  return bottom;
}

// Three egg pips ride above the bird: the landings collected toward the bonus phase.
eng::GameObject& build_reward_bar(eng::GameObject& world, eng::GameObject& bird,
                                  s_buttomBird& bottom, const eng::DrawingRef& egg_picture) {
  auto& bar_anchor = bird.add_child("Reward bar anchor");
  bar_anchor.set_local_position({0.0f, 0.85f, 0.0f});
  auto& bar = world.add_child("Reward bar");
  std::vector<eng::GameObject*> pips;
  for (int i = 0; i < 3; ++i) {
    auto& pip = bar.add_child("Collected egg " + std::to_string(i + 1));
    pip.set_local_position({-0.36f + 0.36f * static_cast<float>(i), 0.0f, 0.0f});
    pip.set_scale({0.5f, 0.5f});
    pip.add<eng::Sprite>(egg_picture, layers::effects);
    pip.set_shown(false);
    pips.push_back(&pip);
  }
  bottom.collectedBirds = pips;
  bar_anchor.add<s_sliderBarsetPos>().rewardCount_slider = &bar;
  // Left behind, they would float where the bird died.
  auto& bar_hidden = world.add<HiddenWith>();
  bar_hidden.source = &bird;
  bar_hidden.target = &bar;
  return bar;
}

struct BirdRules {
  s_birdMovement& movement;
  TapRefusal& refusal;
  eng::GameObject& death_burst;
};

// What the bird does with a tap: lay an egg, pick up letters, die in a burst, refuse a tap.
BirdRules build_movement(eng::GameObject& world, eng::GameObject& bird,
                         const SceneResources& resources, const eng::DrawingRef& egg_picture) {
  auto& die_effect = world.add_child("Death burst");
  effects::add_death_burst(die_effect);
  die_effect.set_shown(false);

  auto& movement = bird.add<s_birdMovement>();
  movement.Speed = kSpeedMultiplier;
  movement.eggs = egg_template(egg_picture);
  movement.Die_effect = &die_effect;
  movement.zombie_cl_effect = effects::letter_pickup();
  movement.birdCameout_Audio = resources.sounds.egg;
  movement.letters_collect_audio = resources.sounds.letter;

  auto& mark = bird.add_child("Refused tap");
  mark.set_local_position({0.0f, 0.75f, 0.0f});
  mark.add<eng::Sprite>(art::refusal_mark(), layers::effects);
  mark.set_shown(false);
  auto& refusal = bird.add<TapRefusal>();
  refusal.mark = &mark;
  refusal.voice = &bird.add<eng::AudioSource>();
  refusal.refused_audio = resources.sounds.refused;
  movement.refusal = &refusal;
  return {movement, refusal, die_effect};
}

struct BirdCameras {
  std::array<eng::CameraRig*, 8> rigs;
  eng::CameraRig& finish;
};

// One camera rig per skin, each looking a little ahead of the bird; the shop picks the live one.
BirdCameras build_cameras(eng::GameObject& world, eng::GameObject& bird) {
  auto& cameras = world.add_child("Cameras");
  std::array<eng::CameraRig*, 8> rigs{};
  for (int k = 0; k < 8; ++k) {
    auto& rig_object = cameras.add_child("Camera " + std::to_string(k));
    auto& rig = rig_object.add<eng::CameraRig>();
    rig.follow = &bird;
    rig.offset = {3.5f, 2.0f};
    rig.view_height = 9.5f;
    rig.vertical_follow = 0.45f;
    rig_object.set_shown(k == 0);
    rigs[k] = &rig;
  }
  // The finish move: switched on at the finish, it takes over and closes in on the bird.
  auto& finish_rig_object = cameras.add_child("Finish camera");
  auto& finish_rig = finish_rig_object.add<eng::CameraRig>();
  finish_rig.follow = &bird;
  finish_rig.offset = {1.0f, 1.2f};
  finish_rig.view_height = 9.5f;
  finish_rig.vertical_follow = 0.6f;
  // Idle it ranks below the birds' rigs: shown from the start, it would otherwise win the tie
  // with a rig shown in the same frame and frame the run differently after a reload.
  finish_rig.priority = -1;
  finish_rig_object.add<eng::FrameMotion>(
      [&finish_rig](eng::FrameMotion&, float t) {
        const float k = std::min(t / 1.5f, 1.0f);
        finish_rig.zoom = 1.0f + 0.6f * (1.0f - (1.0f - k) * (1.0f - k));
      },
      false);
  return {rigs, finish_rig};
}

// The hit: a flash and the live camera shaken, as the death burst shows.
void add_hit_beat(eng::GameObject& death_burst, const std::array<eng::CameraRig*, 8>& rigs) {
  auto& flash = death_burst.add_child("Hit flash");
  effects::add_hit_flash(flash);
  flash.set_shown(false);
  auto& beat = death_burst.add<DeathBeat>();
  beat.flash = &flash;
  for (auto* rig : rigs) beat.rigs.push_back(rig);
}

}  // namespace

BuiltWorld build_world(eng::GameObject& world, const SceneResources& resources) {
  auto levels = build_levels(world, resources);
  const auto egg_picture = resources.art->get("egg", [] { return art::egg(); });

  const BirdBody body = build_bird_body(world, resources, levels);
  auto& bottom = build_feet(body.object, body.rest, resources);
  auto& bar = build_reward_bar(world, body.object, bottom, egg_picture);
  const BirdRules rules = build_movement(world, body.object, resources, egg_picture);
  const BirdCameras cameras = build_cameras(world, body.object);
  add_hit_beat(rules.death_burst, cameras.rigs);
  return {.levels = levels,
          .bird_object = body.object,
          .bird = rules.movement,
          .refusal = rules.refusal,
          .bottom = bottom,
          .reward_bar = bar,
          .skins = body.skins,
          .cameras = cameras.rigs,
          .finish_camera = cameras.finish};
}

}  // namespace nestward
