#pragma once

#include <span>

#include "engine/base/affine.hpp"
#include "engine/base/color.hpp"
#include "engine/base/drawing.hpp"
#include "engine/base/math.hpp"

namespace eng {

class Text;

// What a visual draws with: pictures and a few shapes, all in canvas pixels (y down). The renderer
// provides it; a visual never sees how pictures are cut into triangles or labels made into images.
class DrawTarget {
 public:
  virtual ~DrawTarget() = default;

  // A picture mapped onto the canvas by `to_canvas`, its colours multiplied by `tint`. `y_up` says
  // which way the picture's own y runs (world pictures up, canvas pictures down).
  virtual void fill(const DrawingRef& picture, const Affine& to_canvas, Color tint, bool y_up) = 0;
  // Distance from a picture's origin that encloses all of it, in the picture's units.
  virtual float radius(const DrawingRef& picture) = 0;

  virtual void rect(Vec2 centre, Vec2 size, Color color, float rotation) = 0;
  virtual void rounded_rect(Vec2 centre, Vec2 size, float radius, Color color) = 0;
  virtual void circle(Vec2 centre, float radius, Color color) = 0;
  virtual void polygon(std::span<const Vec2> points, Color color) = 0;
  // A label anchored at `anchor` as its alignment says, its font scaled by `scale`.
  virtual void text(const Text& label, Vec2 anchor, float scale) = 0;
};

}  // namespace eng
