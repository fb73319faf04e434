#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/base/color.hpp"
#include "engine/base/math.hpp"

namespace eng {

// A picture cut into convex, single-coloured polygons. They stay polygons until they are on the
// canvas, where the painter cuts them into triangles that suit the way they face on screen.
struct Mesh {
  struct Polygon {
    uint32_t first = 0;
    uint32_t count = 0;
    Color color;
    // A gradient is a quad: its first edge (points 0-1) in `color`, the opposite one (2-3)
    // in `color_to`, blended in between.
    Color color_to;
    bool gradient = false;
  };
  std::vector<Vec2> points;
  std::vector<Polygon> polygons;

  void clear() {
    points.clear();
    polygons.clear();
  }
  bool empty() const { return polygons.empty(); }
  void polygon(std::span<const Vec2> convex, Color color) {
    if (convex.size() < 3) return;
    polygons.push_back({static_cast<uint32_t>(points.size()), static_cast<uint32_t>(convex.size()),
                        color, color, false});
    points.insert(points.end(), convex.begin(), convex.end());
  }
  void triangle(Vec2 a, Vec2 b, Vec2 c, Color color) {
    const Vec2 corners[3] = {a, b, c};
    polygon(corners, color);
  }
  void quad(Vec2 a, Vec2 b, Vec2 c, Vec2 d, Color color) {
    const Vec2 corners[4] = {a, b, c, d};
    polygon(corners, color);
  }
  void gradient_quad(Vec2 a, Vec2 b, Vec2 c, Vec2 d, Color from, Color to) {
    quad(a, b, c, d, from);
    polygons.back().color_to = to;
    polygons.back().gradient = true;
  }
  std::span<const Vec2> points_of(const Polygon& p) const {
    return {points.data() + p.first, p.count};
  }
};

// Triangles (indices into `polygon`, three at a time) that cover a convex polygon as a strip
// running down from its top vertex. Each triangle spans about one step of height, so its bounding
// box, which SDL's software rasteriser scans whole, stays close to its area; and no new points
// are made, so neighbouring shapes still meet edge to edge without cracks.
void strip_convex(std::span<const Vec2> polygon, std::vector<uint32_t>& out);

// Outlines of closed shapes, counter-clockwise in a y-up space. `rotation` turns the shape about
// its centre (degrees, counter-clockwise when y is up). `segments` counts points on a full turn.
std::vector<Vec2> rect_path(Vec2 centre, Vec2 size, float rotation);
std::vector<Vec2> rounded_rect_path(Vec2 centre, Vec2 size, float radius, float rotation,
                                    int corner_segments);
std::vector<Vec2> ellipse_path(Vec2 centre, Vec2 size, float rotation, int segments);

bool is_convex(std::span<const Vec2> points);
// Triangle indices for a simple polygon: a fan when it is convex, ear clipping otherwise.
// Self-intersecting input still yields triangles (a fan over what ear clipping could not cut).
std::vector<int> triangulate(std::span<const Vec2> points);

// Convex outlines stay one polygon; others are ear clipped into triangles.
void fill_polygon(Mesh& mesh, std::span<const Vec2> points, Color color);
// Two-colour rectangle: `top` along the edge that faces up on screen, as one gradient quad.
void fill_gradient_rect(Mesh& mesh, Vec2 centre, Vec2 size, float rotation, Color top, Color bottom,
                        bool y_up);
Color mix(Color a, Color b, float t);
// Bands that make a gradient this many pixels tall look smooth.
inline int gradient_bands(float height_px) {
  return height_px > 0.0f && height_px < 4096.0f ? static_cast<int>(height_px / 3.0f) + 1 : 1;
}
// A stroke of the given width centred on the path, mitred at the joins, butt-ended when open.
void stroke_polyline(Mesh& mesh, std::span<const Vec2> points, float width, Color color,
                     bool closed);

// Points on a full turn that keep a curve of this radius (in pixels) looking round.
int circle_segments(float radius_px);

}  // namespace eng
