/*
 * Supplies the geometry, colour and assembly steps the pictures share. Point builders return plain
 * outlines that callers turn into polygons or lines; other helpers move, scale or merge finished
 * shapes, and make packs a list into a drawing. Everything is computed from the arguments alone,
 * with no stored state, so equal input gives equal pictures.
 */
#include "game/art/kit.hpp"

#include <cmath>
#include <memory>
#include <utility>

namespace nestward::art::kit {

namespace {

// Works in float so that b below a cannot wrap, and clamps so that t outside 0..1 stays in a byte.
// From 0 to 255 at t = 0.25 gives 63.75, rounded to 64.
uint8_t lerp8(uint8_t a, uint8_t b, float t) {
  const float v = static_cast<float>(a) + (static_cast<float>(b) - static_cast<float>(a)) * t;
  return static_cast<uint8_t>(std::lround(std::fmin(255.0f, std::fmax(0.0f, v))));
}

Vec2 turn(Vec2 p, float degrees) {
  const float r = degrees * kPi / 180.0f;
  const float c = std::cos(r), s = std::sin(r);
  return {p.x * c - p.y * s, p.x * s + p.y * c};
}

}  // namespace

Color mix(Color a, Color b, float t) {
  return {lerp8(a.r, b.r, t), lerp8(a.g, b.g, t), lerp8(a.b, b.b, t), lerp8(a.a, b.a, t)};
}

Color with_alpha(Color c, uint8_t alpha) {
  c.a = alpha;
  return c;
}

std::vector<Vec2> oval_points(Vec2 size, float degrees, int segments) {
  std::vector<Vec2> pts;
  pts.reserve(static_cast<size_t>(segments));
  // The first point is not repeated at the end, since a polygon closes itself.
  for (int i = 0; i < segments; ++i) {
    const float a = 2.0f * kPi * static_cast<float>(i) / static_cast<float>(segments);
    pts.push_back(turn({0.5f * size.x * std::cos(a), 0.5f * size.y * std::sin(a)}, degrees));
  }
  return pts;
}

Shape oval(Vec2 centre, Vec2 size, float degrees, Color fill) {
  return eng::polygon(centre, oval_points(size, degrees), fill);
}

std::vector<Vec2> arc_points(Vec2 centre, float radius, float from_deg, float to_deg,
                             int segments) {
  std::vector<Vec2> pts;
  // Both ends are included, so there are segments + 1 points and segments must be at least 1. A
  // to_deg below from_deg runs the arc backwards.
  for (int i = 0; i <= segments; ++i) {
    const float t = static_cast<float>(i) / static_cast<float>(segments);
    const float a = (from_deg + (to_deg - from_deg) * t) * kPi / 180.0f;
    pts.push_back({centre.x + radius * std::cos(a), centre.y + radius * std::sin(a)});
  }
  return pts;
}

std::vector<Vec2> rounded_rect_points(Vec2 size, float radius, int corner_segments) {
  const float hx = 0.5f * size.x, hy = 0.5f * size.y;
  // A larger radius would make the corner centres cross. Size 10 x 4 with radius 5 is cut to 2,
  // giving half-round ends.
  radius = std::fmin(radius, std::fmin(hx, hy));
  std::vector<Vec2> pts;
  const Vec2 corners[] = {{hx - radius, hy - radius},
                          {-hx + radius, hy - radius},
                          {-hx + radius, -hy + radius},
                          {hx - radius, -hy + radius}};
  // The corner order matches the angles: corner c sweeps from 90c to 90c + 90 degrees, so the
  // straight sides appear between consecutive arcs. Reordering the corners would tangle the
  // outline.
  for (int c = 0; c < 4; ++c) {
    const float from = 90.0f * static_cast<float>(c);
    const auto arc = arc_points(corners[c], radius, from, from + 90.0f, corner_segments);
    pts.insert(pts.end(), arc.begin(), arc.end());
  }
  return pts;
}

std::vector<Vec2> star_points(float outer, float inner, int tips) {
  std::vector<Vec2> pts;
  for (int i = 0; i < 2 * tips; ++i) {
    // Outer and inner points alternate every 180 / tips degrees; five tips give ten points, 36
    // degrees apart.
    const float a = kPi / 2.0f + kPi * static_cast<float>(i) / static_cast<float>(tips);
    const float r = (i % 2 == 0) ? outer : inner;
    pts.push_back({r * std::cos(a), r * std::sin(a)});
  }
  return pts;
}

std::vector<Vec2> clip_to_box(const std::vector<Vec2>& poly, Vec2 low, Vec2 high) {
  // Sutherland-Hodgman against the four sides in turn.
  std::vector<Vec2> out = poly;
  // Each pass consumes the previous result. Walking the edges a to b, it keeps a when inside and
  // adds the crossing when the edge changes sides. An empty input skips the loop, so the modulo
  // never sees zero.
  const auto clip = [&out](auto inside, auto cross) {
    std::vector<Vec2> in = std::move(out);
    out.clear();
    for (size_t i = 0; i < in.size(); ++i) {
      const Vec2 a = in[i];
      const Vec2 b = in[(i + 1) % in.size()];
      const bool ia = inside(a), ib = inside(b);
      if (ia) out.push_back(a);
      if (ia != ib) out.push_back(cross(a, b));
    }
  };
  const auto at_x = [](float x) {
    // Called only when one end is inside and the other is not, so b.x differs from a.x and the
    // division is valid. From (0, 0) to (4, 2), x = 1 gives y = 0.5.
    return [x](Vec2 a, Vec2 b) { return Vec2{x, a.y + (b.y - a.y) * (x - a.x) / (b.x - a.x)}; };
  };
  const auto at_y = [](float y) {
    return [y](Vec2 a, Vec2 b) { return Vec2{a.x + (b.x - a.x) * (y - a.y) / (b.y - a.y), y}; };
  };
  clip([&](Vec2 p) { return p.x >= low.x; }, at_x(low.x));
  clip([&](Vec2 p) { return p.x <= high.x; }, at_x(high.x));
  clip([&](Vec2 p) { return p.y >= low.y; }, at_y(low.y));
  clip([&](Vec2 p) { return p.y <= high.y; }, at_y(high.y));
  if (out.size() < 3) out.clear();
  return out;
}

Shape moved(Shape s, Vec2 by) {
  s.centre = {s.centre.x + by.x, s.centre.y + by.y};
  return s;
}

void place(Shapes& shapes, float scale, Vec2 offset, bool flip_y) {
  const float sy = flip_y ? -scale : scale;
  for (Shape& s : shapes) {
    // Lines keep their points in absolute terms around a zero centre, so both map the same way.
    s.centre = {s.centre.x * scale + offset.x, s.centre.y * sy + offset.y};
    // Sizes use the unsigned scale, because a mirrored shape must not get a negative height.
    s.size = {s.size.x * scale, s.size.y * scale};
    s.corner_radius *= scale;
    s.outline_width *= scale;
    // Mirroring reverses the sense of a turn.
    if (flip_y) s.rotation = -s.rotation;
    // The centre already carries the offset, so adding it here would apply it twice. With scale 2,
    // offset (10, 5) and a flip, centre (1, 1) becomes (12, 3) and point (0, 3) becomes (0, -6),
    // landing at (12, -3).
    for (Vec2& p : s.points) p = {p.x * scale, p.y * sy};
  }
}

void append(Shapes& to, const Shapes& from) {
  // The two lists must be different objects, as inserting a vector's own range into itself is not
  // allowed.
  to.insert(to.end(), from.begin(), from.end());
}

void add_merged(Shapes& to, const Shapes& parts, Color ink, float width) {
  // All outlines must precede all fills: the second pass covers the strokes' inner halves and any
  // stroke crossing a neighbouring part.
  for (const Shape& p : parts) to.push_back(eng::with_outline(p, ink, width));
  for (const Shape& p : parts) {
    Shape fill = p;
    fill.outline = {0, 0, 0, 0};
    fill.outline_width = 0;
    to.push_back(fill);
  }
}

float hash01(uint32_t a, uint32_t b) {
  // Unsigned products wrap by definition, so the result is the same on every platform. The shifts
  // carry high bits down into the low ones used below.
  uint32_t h = a * 0x9E3779B1u ^ (b + 0x7F4A7C15u) * 0x85EBCA77u;
  h ^= h >> 15;
  h *= 0x2C1B3C6Du;
  h ^= h >> 12;
  h *= 0x297A2D39u;
  h ^= h >> 15;
  // 24 bits fit a float exactly. The top value gives 1 itself, so scaling this to an index needs a
  // bound.
  return static_cast<float>(h & 0xFFFFFFu) / static_cast<float>(0xFFFFFF);
}

// Both arguments are taken by value and moved on, so a caller that moves its list in avoids
// copying the shapes.
eng::DrawingRef make(std::string name, Shapes shapes) {
  auto d = std::make_shared<eng::Drawing>();
  d->name = std::move(name);
  d->shapes = std::move(shapes);
  return d;
}

}  // namespace nestward::art::kit
