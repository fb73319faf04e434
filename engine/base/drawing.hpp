#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/base/color.hpp"
#include "engine/base/math.hpp"

namespace eng {

// Procedural art: a picture is a list of shapes in its own units (metres for world sprites, pixels
// of the 1280x720 canvas for UI images), centred on the owner's position, y up for world sprites
// and y down for UI.
struct Shape {
  enum class Kind { Rect, RoundedRect, Ellipse, Polygon, GradientRect, Line };
  Kind kind = Kind::Rect;
  Vec2 centre;  // Rect, RoundedRect, Ellipse, GradientRect
  Vec2 size;    // full width and height
  float corner_radius = 0.0f;
  float rotation =
      0.0f;  // degrees, about the shape's centre (Rect, Ellipse, Polygon around centre)
  Color fill{255, 255, 255, 255};
  Color fill_bottom{255, 255, 255,
                    255};     // GradientRect: fill at the top, fill_bottom at the bottom
  Color outline{0, 0, 0, 0};  // alpha 0: no outline
  float outline_width = 0.0f;
  std::vector<Vec2> points;  // Polygon (convex or simple) and Line (polyline), relative to centre
};

struct Drawing {
  std::string name;
  std::vector<Shape> shapes;
};
using DrawingRef = std::shared_ptr<const Drawing>;

// Small builders so art code reads as what it draws.
Shape rect(Vec2 centre, Vec2 size, Color fill);
Shape rounded_rect(Vec2 centre, Vec2 size, float radius, Color fill);
Shape ellipse(Vec2 centre, Vec2 size, Color fill);
Shape circle(Vec2 centre, float radius, Color fill);
Shape polygon(Vec2 centre, std::vector<Vec2> points, Color fill);
Shape gradient_rect(Vec2 centre, Vec2 size, Color top, Color bottom);
Shape line(std::vector<Vec2> points, float width, Color color);
Shape with_outline(Shape shape, Color outline, float width);

}  // namespace eng
