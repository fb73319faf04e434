#pragma once

#include "engine/base/color.hpp"
#include "engine/base/drawing.hpp"
#include "engine/base/math.hpp"
#include "engine/core/component.hpp"

namespace eng {

// A background picture behind every sprite, in canvas pixels (y down) around the canvas centre.
// It repeats every `tile_width` pixels sideways and slides with the camera by `parallax`
// (0 stays put, 1 keeps pace with the world). Its object's position is not used; `offset` moves it
// in pixels. Backdrops draw in (layer, authoring order).
class Backdrop : public Component {
 public:
  Backdrop() = default;
  Backdrop(DrawingRef drawing, float parallax, float tile_width = 1280.0f)
      : drawing(std::move(drawing)), parallax(parallax), tile_width(tile_width) {}
  DrawingRef drawing;
  float parallax = 0.0f;
  float tile_width = 1280.0f;  // 0 or less: drawn once, no repeat
  Vec2 offset;
  int layer = 0;
  Color tint{255, 255, 255, 255};
  bool wants_frame() const override { return false; }
};

}  // namespace eng
