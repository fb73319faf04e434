#pragma once

#include <cstdint>
#include <span>

#include "engine/base/math.hpp"

namespace eng {

class CameraRig;
class Scene;

// What the world camera shows: the world point at the canvas centre and the metres of world
// from the top of the canvas to the bottom.
struct CameraView {
  Vec2 centre{0.0f, 0.0f};
  float view_height = 9.0f;

  float pixels_per_metre() const;
  Vec2 to_canvas(Vec2 world) const;
  Vec2 to_world(Vec2 canvas) const;
};

// Picks the live rig every frame and eases the view over when it changes, so cutting between
// the shop birds' rigs or to a finish camera never jumps.
class CameraDirector {
 public:
  static constexpr float kBlendSeconds = 0.35f;  // counted in whole frames: 21

  // The rig that is live among shown, enabled rigs (given in authoring order): the highest
  // priority, then the latest shown, then the later authored. Null when there is none.
  static const CameraRig* pick_live(std::span<const CameraRig* const> rigs);
  // The rig's own view: where it looks and its height divided by its zoom.
  static CameraView view_of(const CameraRig* rig);

  // Advances by the engine frames since the last call. A different scene starts without a blend.
  const CameraView& update(const Scene& scene, std::span<const CameraRig* const> rigs);
  const CameraView& view() const { return m_view; }
  bool blending() const { return m_blend_left > 0; }

 private:
  const Scene* m_scene = nullptr;
  int64_t m_scene_start = -1;
  int64_t m_last_frame = 0;
  uint64_t m_live_id = 0;  // object id of the live rig, 0 for none
  bool m_started = false;
  CameraView m_view;
  CameraView m_blend_from;
  int64_t m_blend_left = 0;  // frames
};

}  // namespace eng
