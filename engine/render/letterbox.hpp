#pragma once

#include <algorithm>
#include <cmath>

#include "engine/base/math.hpp"
#include "engine/ui/canvas.hpp"

namespace eng {

// Where the 1280x720 canvas sits in a window of any size: scaled to fit whole, centred, with
// black bars on the two sides that are left over.
struct Letterbox {
  float scale = 1.0f;
  int offset_x = 0;  // drawable pixels from the left edge to the canvas
  int offset_y = 0;
  int width = static_cast<int>(kCanvasWidth);  // the canvas's size on screen
  int height = static_cast<int>(kCanvasHeight);
};

inline Letterbox fit(int window_w, int window_h) {
  Letterbox box;
  if (window_w <= 0 || window_h <= 0) {
    box.scale = 0.0f;
    box.width = box.height = 0;
    return box;
  }
  box.scale = std::min(static_cast<float>(window_w) / kCanvasWidth,
                       static_cast<float>(window_h) / kCanvasHeight);
  box.width = std::min(window_w, static_cast<int>(std::lround(kCanvasWidth * box.scale)));
  box.height = std::min(window_h, static_cast<int>(std::lround(kCanvasHeight * box.scale)));
  box.offset_x = (window_w - box.width) / 2;
  box.offset_y = (window_h - box.height) / 2;
  return box;
}

// A drawable-pixel position in canvas coordinates (may fall outside 0..1280 x 0..720 on a bar).
inline Vec2 to_canvas(const Letterbox& box, float x, float y) {
  if (box.width <= 0 || box.height <= 0) return {0.0f, 0.0f};
  return {(x - static_cast<float>(box.offset_x)) * kCanvasWidth / static_cast<float>(box.width),
          (y - static_cast<float>(box.offset_y)) * kCanvasHeight / static_cast<float>(box.height)};
}

inline bool on_canvas(Vec2 p) {
  return p.x >= 0.0f && p.x < kCanvasWidth && p.y >= 0.0f && p.y < kCanvasHeight;
}

inline Vec2 clamp_to_canvas(Vec2 p) {
  return {std::clamp(p.x, 0.0f, kCanvasWidth - 1.0f), std::clamp(p.y, 0.0f, kCanvasHeight - 1.0f)};
}

}  // namespace eng
