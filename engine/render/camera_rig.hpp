#pragma once

#include <cstdint>

#include "engine/base/math.hpp"
#include "engine/core/component.hpp"

namespace eng {

class GameObject;

// A virtual camera. The live camera is the shown rig that was shown last; the rig's object
// position is where it looks, and it eases after its target with the given damping.
class CameraRig : public Component {
 public:
  GameObject* follow = nullptr;
  Vec2 offset;               // m: where it looks, from the target's position
  float view_height = 9.0f;  // m of world visible top to bottom at zoom 1
  float zoom = 1.0f;         // times closer: 2 shows half the height
  float damping = 0.12f;     // s to close most of the gap; 0 snaps
  int priority = 0;          // a shown rig of higher priority is live whatever was shown later
  // How much of the target's climb the rig follows, without units (1: all of it). Less keeps the
  // ground in view while the target rides high.
  float vertical_follow = 1.0f;

  void on_create() override;
  void on_frame() override;
  // The frame in which this rig was last shown after being hidden; the renderer picks the latest.
  int64_t shown_since() const { return m_shown_since; }
  Vec2 look_at() const;
  void snap();

 private:
  Vec2 target_point() const;
  float m_origin_y = 0.0f;
  int64_t m_last_frame = -2;
  int64_t m_shown_since = -1;
};

}  // namespace eng
