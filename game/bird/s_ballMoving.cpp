#include "game/bird/s_ballMoving.hpp"

#include "engine/base/time.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/scene.hpp"

namespace nestward {

namespace {
constexpr float kLifeSeconds = 5.0f;
}  // namespace

void s_ballMoving::on_create() {
  _rb = object().get<eng::RigidBody>();
}

void s_ballMoving::on_frame() {
  const eng::Vec2 v = _rb->velocity();
  _rb->set_velocity(eng::Vec2{speed * eng::kFrameTime, v.y * eng::kFrameTime});
  // Asked again every frame; the first request is the one that lands.
  scene().destroy(object(), kLifeSeconds);
}

}  // namespace nestward
