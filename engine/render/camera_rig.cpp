#include "engine/render/camera_rig.hpp"

#include <cmath>

#include "engine/core/engine.hpp"
#include "engine/core/game_object.hpp"

namespace eng {

void CameraRig::on_create() { snap(); }

void CameraRig::snap() {
  if (!follow) return;
  const Vec3 target = follow->position();
  object().set_position(Vec3{target.x + offset.x, target.y + offset.y, object().position().z});
}

Vec2 CameraRig::look_at() const {
  const Vec3 p = object().position();
  return {p.x, p.y};
}

void CameraRig::on_frame() {
  const int64_t now = engine().frame();
  if (m_last_frame != now - 1) {
    m_shown_since = now;
    snap();
  }
  m_last_frame = now;
  if (!follow) return;
  // The bird hides when it dies; keep looking where it was.
  if (!follow->active_in_hierarchy()) return;
  const Vec3 target = follow->position();
  const Vec3 here = object().position();
  const float k = damping > 0.0f ? 1.0f - std::exp(-kFrameTime / damping) : 1.0f;
  object().set_position(Vec3{here.x + (target.x + offset.x - here.x) * k,
                             here.y + (target.y + offset.y - here.y) * k, here.z});
}

}  // namespace eng
