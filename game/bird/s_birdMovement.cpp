#include "game/bird/s_birdMovement.hpp"

#include <cstddef>

#include "engine/anim/frame_motion.hpp"
#include "engine/base/random.hpp"
#include "engine/base/time.hpp"
#include "engine/core/scene.hpp"
#include "engine/device/device.hpp"
#include "engine/input/pointer_frame.hpp"
#include "engine/store/key_store.hpp"
#include "game/bird/tap_refusal.hpp"
#include "game/state/format.hpp"
#include "game/state/keys.hpp"
#include "game/state/view_indices.hpp"

namespace nestward {

namespace {
using Feet = flags::s_buttomBird_shared;
using Shop = flags::s_shopManager_shared;

// Later levels run faster (m/s); level 0 keeps the bird's starting speed.
constexpr float kLevelSpeed[8] = {3.0f, 3.5f, 4.0f, 4.5f, 4.5f, 5.0f, 5.0f, 5.0f};
// m, the bird's centre: above this it is too high to lay, the egg would drop from the sky.
constexpr float kEggHeightLimit = 0.8f;
constexpr float kMinEggPitch = 1.0f;  // times the clip's own pitch
constexpr float kMaxEggPitch = 3.0f;
constexpr float kMinEggVolume = 0.3f;  // of full volume
constexpr float kMaxEggVolume = 1.0f;
// N, over the one step after the hit: on the bird and its feet (0.76 kg) about 3.3 m/s back and
// 2.2 m/s up, so the hidden body falls away from the wall.
constexpr eng::Vec2 kDeathKick{-150.0f, 100.0f};
constexpr float kRestartPageDelay = 1.5f;  // s

// What the letter progress becomes when each letter is touched, whatever was stored before.
constexpr const char* kLetterProgress[6] = {"Z", "ZO", "ZOM", "ZOMB", "ZOMBI", "ZOMBIE"};

enum Label : size_t {
  kDistance = 0,
  kDistanceLate = 1,
  kBest = 2,
  kDistanceAlways = 3,
  kBest2 = 4
};
}  // namespace

s_birdMovement::s_birdMovement() {
  register_operation("show_Restart", [this] { show_Restart(); });
}

void s_birdMovement::on_create() {
  isStarted = false;
  soundClick = object().get<eng::AudioSource>();
  _rb = object().get<eng::RigidBody>();
  eggsout_Pos = object().find_child(names::egg_outlet);
  apply_level_settings(eng::store_of(*this).get_int(keys::level));
}

void s_birdMovement::apply_level_settings(int32_t level) {
  for (int32_t n = 0; n < 8; ++n) {
    if (level != n) continue;
    if (n > 0) speedX = kLevelSpeed[n];
    for (size_t i = 0; i < slider_Count.size(); ++i) {
      slider_Count[i]->object().set_shown(i == static_cast<size_t>(n));
    }
  }
}

void s_birdMovement::on_frame() {
  auto& labels = score_coins_birdsCount;
  labels[kDistanceLate]->text = labels[kDistance]->text;
  labels[kDistanceAlways]->text = distance_text(object().position().x);
  update_best_distance();

  if (isDead) return;

  Die_effect->set_position(object().position());

  if (isStarted) {
    const eng::Vec2 v = _rb->velocity();
    // Both components are scaled: with Speed = 1 / frame time the bird keeps its fall.
    _rb->set_velocity(eng::Vec2{speedX * Speed * eng::kFrameTime, v.y * Speed * eng::kFrameTime});
    const float x = object().position().x;
    labels[kDistance]->text = distance_text(x);
    score = x;
    for (eng::Slider* slider : slider_Count) slider->set_value(x);
  }

  if (eng::pointer_of(*this).released_this_frame()) {
    const bool was_running = isStarted;
    isStarted = true;
    if (object().position().x > 0.0f && !Hitlimit && !isFinish_Started) {
      lay_egg();
    } else if (was_running && refusal && !eng::pointer_of(*this).released_on_control()) {
      // The tap that starts the run is answered by the run itself, and one that pressed a
      // control by that control.
      refusal->refuse();
    }
  }

  Hitlimit = object().position().y >= kEggHeightLimit;

  if (Feet::isUnder_delete) {
    Feet::isUnder_delete = false;
    die();
  }
}

void s_birdMovement::update_best_distance() {
  auto& store = eng::store_of(*this);
  const float saved = store.get_float(keys::highscore, highScore);
  if (score > saved) {
    // Written every frame while the bird is beyond its record.
    highScore = score;
    store.set_float(keys::highscore, score);
  } else {
    highScore = saved;
  }
  score_coins_birdsCount[kBest]->text = no_decimals(highScore);
  score_coins_birdsCount[kBest2]->text = no_decimals(highScore);
}

void s_birdMovement::lay_egg() {
  soundClick->play_once(birdCameout_Audio);
  // Changed after the clip started, so they colour the next sounds of this source.
  auto& random = scene().random();
  soundClick->pitch = random.range(kMinEggPitch, kMaxEggPitch);
  soundClick->volume = random.range(kMinEggVolume, kMaxEggVolume);
  scene().spawn(eggs, eggsout_Pos->position());
  Feet::needReward = true;
}

void s_birdMovement::on_contact(eng::GameObject& other) {
  if (other.tag() == tags::Ground1) die();
}

void s_birdMovement::die() {
  // The death a spike touch asked for has happened now; left raised, it would kill the next run.
  Feet::isUnder_delete = false;
  loading_reward_icon->set_shown(false);
  if (!vibrate) eng::device_of(*this).vibrate();
  object().set_shown(false);
  Die_effect->set_shown(true);
  isHited = true;
  isDead = true;
  _rb->apply_force(kDeathKick);
  object().get<eng::FrameMotion>()->set_enabled(false);
  // Delayed calls still run while the bird is hidden, so the restart page comes.
  call_later("show_Restart", kRestartPageDelay);
}

void s_birdMovement::show_Restart() {
  levelDs_RestartDs[kLevelView]->set_shown(false);
  levelDs_RestartDs[kRestartPage]->set_shown(true);
}

void s_birdMovement::on_overlap(eng::GameObject& other) {
  for (size_t i = 0; i < 6; ++i) {
    if (other.tag() == tags::letters[i]) collect_letter(other, kLetterProgress[i]);
  }
}

void s_birdMovement::collect_letter(eng::GameObject& letter, const char* progress) {
  scene().spawn(zombie_cl_effect, letter.position());
  Shop::stopBonce = false;
  eng::store_of(*this).set_string(keys::ZOMBIE, progress);
  letter.set_shown(false);
  soundClick->play_once(letters_collect_audio);
}

}  // namespace nestward
