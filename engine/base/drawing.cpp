/*
 * Builds Shape values for procedural art. The box-shaped builders start from rect and change only
 * the kind and the fields that differ, so an edit to rect reaches them too; polygon and line start
 * from a default Shape.
 */
#include "engine/base/drawing.hpp"

namespace eng {

Shape rect(Vec2 centre, Vec2 size, Color fill) {
  Shape s;
  s.kind = Shape::Kind::Rect;
  s.centre = centre;
  s.size = size;
  s.fill = fill;
  return s;
}

Shape rounded_rect(Vec2 centre, Vec2 size, float radius, Color fill) {
  Shape s = rect(centre, size, fill);
  s.kind = Shape::Kind::RoundedRect;
  s.corner_radius = radius;
  return s;
}

Shape ellipse(Vec2 centre, Vec2 size, Color fill) {
  Shape s = rect(centre, size, fill);
  s.kind = Shape::Kind::Ellipse;
  return s;
}

Shape circle(Vec2 centre, float radius, Color fill) {
  // Shape sizes are full extents, so radius 3 becomes a 6 by 6 ellipse.
  return ellipse(centre, {2 * radius, 2 * radius}, fill);
}

Shape polygon(Vec2 centre, std::vector<Vec2> points, Color fill) {
  Shape s;
  s.kind = Shape::Kind::Polygon;
  s.centre = centre;
  s.points = std::move(points);
  s.fill = fill;
  return s;
}

Shape gradient_rect(Vec2 centre, Vec2 size, Color top, Color bottom) {
  Shape s = rect(centre, size, top);
  s.kind = Shape::Kind::GradientRect;
  s.fill_bottom = bottom;
  return s;
}

Shape line(std::vector<Vec2> points, float width, Color color) {
  Shape s;
  s.kind = Shape::Kind::Line;
  s.points = std::move(points);
  // The stroke is held in the outline fields; fill keeps its opaque white default.
  s.outline = color;
  s.outline_width = width;
  return s;
}

// Works on its own copy, so a shape passed as an lvalue stays unchanged.
Shape with_outline(Shape shape, Color outline, float width) {
  shape.outline = outline;
  shape.outline_width = width;
  return shape;
}

}  // namespace eng
