/*
 * Chooses the live camera rig and works out the view to draw, easing over when another rig takes
 * its place. Each update picks the winner, turns it into a target view, then either cuts to that
 * or blends towards it from the view last shown. The blend's state is kept between calls.
 */
#include "engine/render/camera_director.hpp"

#include <algorithm>
#include <cmath>

#include "engine/base/time.hpp"
#include "engine/core/scene.hpp"
#include "engine/render/camera_rig.hpp"
#include "engine/ui/canvas.hpp"

namespace eng {

float CameraView::pixels_per_metre() const {
  return view_height > 0.0f ? kCanvasHeight / view_height : kCanvasHeight / 9.0f;
}

// World y points up and canvas y down, hence the minus; to_world undoes the same steps.
Vec2 CameraView::to_canvas(Vec2 world) const {
  const float ppm = pixels_per_metre();
  return {kCanvasWidth / 2 + (world.x - centre.x) * ppm,
          kCanvasHeight / 2 - (world.y - centre.y) * ppm};
}

Vec2 CameraView::to_world(Vec2 canvas) const {
  const float ppm = pixels_per_metre();
  return {centre.x + (canvas.x - kCanvasWidth / 2) / ppm,
          centre.y - (canvas.y - kCanvasHeight / 2) / ppm};
}

const CameraRig* CameraDirector::pick_live(std::span<const CameraRig* const> rigs) {
  const CameraRig* live = nullptr;
  for (const CameraRig* rig : rigs) {
    if (!rig) continue;
    // Later authored wins ties, hence >= on equal keys.
    if (!live || rig->priority > live->priority ||
        (rig->priority == live->priority && rig->shown_since() >= live->shown_since()))
      live = rig;
  }
  return live;
}

CameraView CameraDirector::view_of(const CameraRig* rig) {
  if (!rig) return CameraView{};
  // A zero, negative or non-finite value falls back to a default, so the division below is sound.
  // Height 9 at zoom 2 gives a view 4.5 high.
  const float zoom = rig->zoom > 0.0f && std::isfinite(rig->zoom) ? rig->zoom : 1.0f;
  const float height =
      rig->view_height > 0.0f && std::isfinite(rig->view_height) ? rig->view_height : 9.0f;
  return CameraView{rig->look_at(), height / zoom};
}

const CameraView& CameraDirector::update(const Scene& scene,
                                         std::span<const CameraRig* const> rigs) {
  const int64_t frame = scene.frame();
  const int64_t scene_start = scene.start_frame();
  const CameraRig* live = pick_live(rigs);
  const uint64_t live_id = live ? live->object().id() : 0;
  const CameraView target = view_of(live);

  // The first call, another scene or a restarted one cuts straight to the target, with no blend
  // from an unrelated view.
  if (!m_started || &scene != m_scene || scene_start != m_scene_start) {
    m_started = true;
    m_scene = &scene;
    m_scene_start = scene_start;
    m_last_frame = frame;
    m_live_id = live_id;
    m_blend_left = 0;
    m_view = target;
    return m_view;
  }

  // Engine frames, not wall time: the same frame drawn twice looks the same.
  const int64_t total = seconds_to_frames(kBlendSeconds);
  const int64_t passed = std::max<int64_t>(0, frame - m_last_frame);
  m_last_frame = frame;
  if (live_id != m_live_id) {
    m_live_id = live_id;
    // Starting from the view last shown keeps a switch in mid-blend from jumping.
    m_blend_from = m_view;
    m_blend_left = total;
  } else {
    m_blend_left = std::max<int64_t>(0, m_blend_left - passed);
  }
  if (m_blend_left <= 0) {
    m_view = target;
    return m_view;
  }
  const float t = 1.0f - static_cast<float>(m_blend_left) / static_cast<float>(total);
  // Smoothstep, slow at both ends: with 30 of 40 frames left, t is 0.25 and s about 0.16. The
  // target is worked out afresh each call, so a moving rig is followed during the blend.
  const float s = t * t * (3.0f - 2.0f * t);
  m_view.centre = {m_blend_from.centre.x + (target.centre.x - m_blend_from.centre.x) * s,
                   m_blend_from.centre.y + (target.centre.y - m_blend_from.centre.y) * s};
  m_view.view_height =
      m_blend_from.view_height + (target.view_height - m_blend_from.view_height) * s;
  return m_view;
}

}  // namespace eng
