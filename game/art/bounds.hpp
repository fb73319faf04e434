#pragma once

#include "engine/base/drawing.hpp"

namespace nestward::art {

// The box a drawing covers, outlines and line widths included (a stroke is centred on its edge).
struct Bounds {
  eng::Vec2 low;
  eng::Vec2 high;
  bool empty = true;
  float width() const { return empty ? 0.0f : high.x - low.x; }
  float height() const { return empty ? 0.0f : high.y - low.y; }
};

Bounds shape_bounds(const eng::Shape& shape);
Bounds drawing_bounds(const eng::Drawing& drawing);
// Every coordinate, size and width is a finite number and no size or width is negative.
bool drawing_is_finite(const eng::Drawing& drawing);

}  // namespace nestward::art
