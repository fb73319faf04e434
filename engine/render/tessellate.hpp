#pragma once

#include <span>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/render/color.hpp"

namespace eng {

// Flat-coloured triangles, three vertices each, ready to be transformed and handed to SDL.
struct MeshVertex {
  Vec2 pos;
  Color color;
};

struct Mesh {
  std::vector<MeshVertex> vertices;
  void clear() { vertices.clear(); }
  bool empty() const { return vertices.empty(); }
  void triangle(Vec2 a, Vec2 b, Vec2 c, Color color) {
    vertices.push_back({a, color});
    vertices.push_back({b, color});
    vertices.push_back({c, color});
  }
};

// Outlines of closed shapes, counter-clockwise in a y-up space. `rotation` turns the shape about
// its centre (degrees, counter-clockwise when y is up). `segments` counts points on a full turn.
std::vector<Vec2> rect_path(Vec2 centre, Vec2 size, float rotation);
std::vector<Vec2> rounded_rect_path(Vec2 centre, Vec2 size, float radius, float rotation,
                                    int corner_segments);
std::vector<Vec2> ellipse_path(Vec2 centre, Vec2 size, float rotation, int segments);

// Triangle indices for a simple polygon: a fan when it is convex, ear clipping otherwise.
// Self-intersecting input still yields triangles (a fan over what ear clipping could not cut).
std::vector<int> triangulate(std::span<const Vec2> points);

void fill_polygon(Mesh& mesh, std::span<const Vec2> points, Color color);
// Two-colour rectangle: `top` along the edge that faces up on screen.
void fill_gradient_rect(Mesh& mesh, Vec2 centre, Vec2 size, float rotation, Color top,
                        Color bottom, bool y_up);
// A stroke of the given width centred on the path, mitred at the joins, butt-ended when open.
void stroke_polyline(Mesh& mesh, std::span<const Vec2> points, float width, Color color,
                     bool closed);

// Points on a full turn that keep a curve of this radius (in pixels) looking round.
int circle_segments(float radius_px);

}  // namespace eng
