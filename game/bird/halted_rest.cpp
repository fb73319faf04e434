#include "game/bird/halted_rest.hpp"

#include <algorithm>
#include <cmath>

#include "engine/base/time.hpp"
#include "engine/physics/box_collider.hpp"
#include "game/state/shared_flags.hpp"

namespace nestward {

namespace {
using Bird = flags::s_birdMovement_shared;

// The gap at which two boxes already touch: Box2D's skins, 0.01 m each, and a margin.
constexpr float kTouching = 0.03f;
constexpr float kMostStepBack = 1.0f;
constexpr float kStepBackSpeed = 1.5f;  // m/s
constexpr float kBraking = 30.0f;       // m/s²
}  // namespace

float HaltedRest::overlap_with_thresholds() const {
  const float x = object().position().x;
  float back = 0.0f;
  for (const eng::GameObject* threshold : thresholds) {
    if (!threshold->shown_in_hierarchy()) continue;
    const auto* box = threshold->get<eng::BoxCollider>();
    const float left = threshold->position().x - box->size.x / 2;
    const float right = left + box->size.x;
    const float needed = x + reach_ahead + kTouching - left;
    // Beyond the threshold's far end the bird is clear of it; deeper than a step it stays.
    if (needed > 0.0f && x - reach_ahead - kTouching < right && needed <= kMostStepBack) {
      back = std::max(back, needed);
    }
  }
  return back;
}

void HaltedRest::on_frame() {
  // Set here, the grip holds from the next physics step, as the brake below does.
  const float grip = Bird::isDead ? halted_grip : 0.0f;
  if (feet && feet->friction != grip) feet->set_friction(grip);
  if (!Bird::isDead) return;
  const eng::Vec2 v = body->velocity();
  const bool won = Bird::isFinish_Started;
  const float back = won ? 0.0f : overlap_with_thresholds();
  float vx = 0.0f;
  if (back > 0.0f) {
    // The step ends within a frame of being clear: never more than it needs.
    vx = -std::min(kStepBackSpeed, back / eng::kFrameTime);
  } else {
    // A quick brake rather than a wall: at the fastest run, 5 m/s, it stops within 0.45 m.
    const float slower = std::max(0.0f, std::abs(v.x) - kBraking * eng::kFrameTime);
    vx = std::copysign(slower, v.x);
  }
  if (v.x != vx) body->set_velocity({vx, v.y});
}

}  // namespace nestward
