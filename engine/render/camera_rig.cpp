/*
 * Moves the rig's object toward a point taken from the followed object, by a damped step a frame.
 * on_create must run first, as it records the height that vertical_follow scales from. A gap in
 * the frame numbers counts as newly shown, so the rig jumps instead of easing.
 */
#include "engine/render/camera_rig.hpp"

#include <cmath>

#include "engine/core/game_object.hpp"
#include "engine/core/scene.hpp"

namespace eng {

void CameraRig::on_create() {
  if (follow) m_origin_y = follow->position().y;
  snap();
}

Vec2 CameraRig::target_point() const {
  const Vec3 target = follow->position();
  const float y = m_origin_y + (target.y - m_origin_y) * vertical_follow;
  return {target.x + offset.x, y + offset.y};
}

void CameraRig::snap() {
  if (!follow) return;
  const Vec2 target = target_point();
  object().set_position(Vec3{target.x, target.y, object().position().z});
}

Vec2 CameraRig::look_at() const {
  const Vec3 p = object().position();
  return {p.x, p.y};
}

void CameraRig::on_frame() {
  const int64_t now = scene().frame();
  if (m_last_frame != now - 1) {
    m_shown_since = now;
    snap();
  }
  // Noted before the early returns, so frames spent without a visible target don't count as a gap.
  m_last_frame = now;
  if (!follow) return;
  // The bird hides when it dies; keep looking where it was.
  if (!follow->shown_in_hierarchy()) return;
  const Vec2 target = target_point();
  const Vec3 here = object().position();
  // With 1/60 s frames and damping 0.12, k is about 0.13.
  const float k = damping > 0.0f ? 1.0f - std::exp(-kFrameTime / damping) : 1.0f;
  object().set_position(
      Vec3{here.x + (target.x - here.x) * k, here.y + (target.y - here.y) * k, here.z});
}

}  // namespace eng
