#pragma once

#include "engine/core/component.hpp"

namespace eng {

// Marks a subtree as screen space: positions below it are pixels of the 1280x720 reference canvas,
// y down, drawn over the world.
inline constexpr float kCanvasWidth = 1280.0f;
inline constexpr float kCanvasHeight = 720.0f;

class Canvas : public Component {
 public:
  int sort_order = 0;
  bool wants_frame() const override { return false; }
};

}  // namespace eng
