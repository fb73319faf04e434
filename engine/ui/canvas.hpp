#pragma once

#include <cstddef>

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

// Where a canvas comes in the drawing: by sort order, ties in authoring (depth-first) order. The
// hit test asks the same order backwards, so what is drawn on top takes the press.
struct CanvasPlace {
  int sort_order = 0;
  size_t index = 0;
  friend bool operator<(const CanvasPlace& a, const CanvasPlace& b) {
    return a.sort_order != b.sort_order ? a.sort_order < b.sort_order : a.index < b.index;
  }
};

}  // namespace eng
