#pragma once

#include "engine/base/math.hpp"

namespace eng {

class Component;

// What the pointer did in the current frame, as components read it. Only the input layer writes
// it (see PointerInput); the events, the script and the recording stay there.
class PointerFrame {
 public:
  bool released_this_frame() const { return m_released; }
  // This frame's release ran a control's operation (so it answered the player already).
  bool released_on_control() const { return m_released_on_control; }
  // Where the pointer last went down or up, in the 1280x720 canvas space.
  Vec2 position() const { return m_position; }

 protected:
  PointerFrame() = default;
  ~PointerFrame() = default;

  bool m_released = false;
  bool m_released_on_control = false;
  Vec2 m_position;
};

// The pointer of the run that the component's scene belongs to.
const PointerFrame& pointer_of(const Component& asking);

}  // namespace eng
