/*
 * Measures the axis-aligned box a drawing covers and checks its numbers. A shape's extreme points
 * pass one at a time through grow, which widens a Bounds that starts out empty, and a drawing's
 * box is the union of its shapes' boxes. The finiteness check stands apart: the measuring
 * functions do not call it.
 */
#include "game/art/bounds.hpp"

#include <algorithm>
#include <cmath>

namespace nestward::art {

namespace {

using eng::Shape;
using eng::Vec2;

// The first point replaces low and high outright, so whatever they held while empty never enters
// the box.
void grow(Bounds& b, Vec2 p, float pad) {
  if (b.empty) {
    b.low = {p.x - pad, p.y - pad};
    b.high = {p.x + pad, p.y + pad};
    b.empty = false;
    return;
  }
  b.low = {std::min(b.low.x, p.x - pad), std::min(b.low.y, p.y - pad)};
  b.high = {std::max(b.high.x, p.x + pad), std::max(b.high.y, p.y + pad)};
}

Vec2 turn(Vec2 p, float degrees) {
  const float r = degrees * 3.14159265358979f / 180.0f;
  const float c = std::cos(r), s = std::sin(r);
  return {p.x * c - p.y * s, p.x * s + p.y * c};
}

bool finite(Vec2 v) {
  return std::isfinite(v.x) && std::isfinite(v.y);
}

}  // namespace

Bounds shape_bounds(const Shape& s) {
  Bounds b;
  // Half the stroke lies outside the edge: a visible outline 6 wide pads by 3, while a fully
  // transparent one adds nothing.
  const float pad = s.outline.a > 0 ? 0.5f * s.outline_width : 0.0f;
  switch (s.kind) {
    case Shape::Kind::Ellipse: {
      // Exact box of a turned ellipse.
      const float r = s.rotation * 3.14159265358979f / 180.0f;
      const float a = 0.5f * s.size.x, c = 0.5f * s.size.y;
      // With half axes 4 and 2 turned by 90 degrees this gives hx = 2 and hy = 4.
      const float hx = std::hypot(a * std::cos(r), c * std::sin(r));
      const float hy = std::hypot(a * std::sin(r), c * std::cos(r));
      grow(b, {s.centre.x - hx, s.centre.y - hy}, pad);
      grow(b, {s.centre.x + hx, s.centre.y + hy}, pad);
      break;
    }
    case Shape::Kind::Rect:
    case Shape::Kind::RoundedRect:
    case Shape::Kind::GradientRect: {
      // Rounded corners are measured as sharp ones, so a turned rounded rectangle may get a
      // slightly roomy box.
      const float hx = 0.5f * s.size.x, hy = 0.5f * s.size.y;
      for (Vec2 corner : {Vec2{-hx, -hy}, Vec2{hx, -hy}, Vec2{hx, hy}, Vec2{-hx, hy}}) {
        const Vec2 p = turn(corner, s.rotation);
        grow(b, {s.centre.x + p.x, s.centre.y + p.y}, pad);
      }
      break;
    }
    case Shape::Kind::Polygon:
      for (Vec2 q : s.points) {
        const Vec2 p = turn(q, s.rotation);
        grow(b, {s.centre.x + p.x, s.centre.y + p.y}, pad);
      }
      break;
    case Shape::Kind::Line:
      // A line's stroke is its body, so its width counts whatever the outline's alpha, and
      // rotation is not applied.
      for (Vec2 q : s.points) grow(b, {s.centre.x + q.x, s.centre.y + q.y}, 0.5f * s.outline_width);
      break;
  }
  return b;
}

Bounds drawing_bounds(const eng::Drawing& drawing) {
  Bounds all;
  for (const Shape& s : drawing.shapes) {
    const Bounds b = shape_bounds(s);
    // A polygon or line without points has no box to merge.
    if (b.empty) continue;
    grow(all, b.low, 0.0f);
    grow(all, b.high, 0.0f);
  }
  return all;
}

bool drawing_is_finite(const eng::Drawing& drawing) {
  for (const Shape& s : drawing.shapes) {
    if (!finite(s.centre) || !finite(s.size) || !std::isfinite(s.corner_radius) ||
        !std::isfinite(s.rotation) || !std::isfinite(s.outline_width))
      return false;
    // NaN compares false with everything, so the finiteness test above has to catch it first.
    if (s.size.x < 0 || s.size.y < 0 || s.corner_radius < 0 || s.outline_width < 0) return false;
    if (!std::all_of(s.points.begin(), s.points.end(), finite)) return false;
  }
  return true;
}

}  // namespace nestward::art
