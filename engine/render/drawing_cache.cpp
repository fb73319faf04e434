/*
 * Turns a drawing's shapes into triangles and an enclosing radius, and keeps both under the
 * drawing's address. A mesh request has its scale rounded to a power of two, which is part of the
 * key, so nearby scales share one mesh. Each entry also holds a weak pointer to its drawing, which
 * tells a live match from an address reused after the old drawing died. Entries of dead drawings
 * can stay until an insertion finds the map at its limit.
 */
#include "engine/render/drawing_cache.hpp"

#include <algorithm>
#include <cmath>

namespace eng {

namespace {

float length(Vec2 v) {
  return std::hypot(v.x, v.y);
}

// A drawing's y runs up or down; shape rotations are counter-clockwise on screen either way.
float screen_rotation(float degrees, bool y_up) {
  return y_up ? degrees : -degrees;
}

void add_shape(const Shape& s, float ppu, bool y_up, Mesh& out) {
  const float rotation = screen_rotation(s.rotation, y_up);
  const bool outlined = s.outline.a > 0 && s.outline_width > 0.0f;
  std::vector<Vec2> path;
  switch (s.kind) {
    case Shape::Kind::Rect:
      path = rect_path(s.centre, s.size, rotation);
      break;
    case Shape::Kind::RoundedRect: {
      // circle_segments counts a whole circle, so each corner gets a quarter of it, and at least
      // one segment.
      const int corner = std::max(1, circle_segments(s.corner_radius * ppu) / 4);
      path = rounded_rect_path(s.centre, s.size, s.corner_radius, rotation, corner);
      break;
    }
    case Shape::Kind::Ellipse:
      path = ellipse_path(
          s.centre, s.size, rotation,
          circle_segments(std::max(std::fabs(s.size.x), std::fabs(s.size.y)) / 2 * ppu));
      break;
    case Shape::Kind::GradientRect:
      fill_gradient_rect(out, s.centre, s.size, rotation, s.fill, s.fill_bottom, y_up);
      if (outlined)
        stroke_polyline(out, rect_path(s.centre, s.size, rotation), s.outline_width, s.outline,
                        true);
      return;
    case Shape::Kind::Polygon: {
      const float r = rotation * 3.14159265f / 180.0f;
      const float cs = std::cos(r), sn = std::sin(r);
      path.reserve(s.points.size());
      for (const Vec2& p : s.points)
        path.push_back({s.centre.x + p.x * cs - p.y * sn, s.centre.y + p.x * sn + p.y * cs});
      break;
    }
    case Shape::Kind::Line: {
      std::vector<Vec2> points;
      points.reserve(s.points.size());
      for (const Vec2& p : s.points) points.push_back({s.centre.x + p.x, s.centre.y + p.y});
      stroke_polyline(out, points, s.outline_width, s.outline, false);
      return;
    }
  }
  if (s.fill.a > 0) fill_polygon(out, path, s.fill);
  if (outlined) stroke_polyline(out, path, s.outline_width, s.outline, true);
}

// Rounds the scale to a power of two: 100 pixels per unit has a log2 of about 6.64, so it gives 7
// and is cut as for 128. Zero, negative, infinite and NaN scales give 0, which means a scale of 1.
int detail_of(float pixels_per_unit) {
  if (!(pixels_per_unit > 0.0f) || !std::isfinite(pixels_per_unit)) return 0;
  return std::clamp(static_cast<int>(std::lround(std::log2(pixels_per_unit))), -16, 20);
}

}  // namespace

void DrawingCache::build(const Drawing& drawing, float pixels_per_unit, bool y_up, Mesh& out) {
  out.clear();
  for (const Shape& s : drawing.shapes) add_shape(s, pixels_per_unit, y_up, out);
}

float DrawingCache::measure(const Drawing& drawing) {
  float radius = 0.0f;
  for (const Shape& s : drawing.shapes) {
    const float stroke = s.outline.a > 0 ? std::fabs(s.outline_width) / 2 * 3.0f : 0.0f;
    float extent = 0.0f;
    switch (s.kind) {
      case Shape::Kind::Rect:
      case Shape::Kind::RoundedRect:
      case Shape::Kind::Ellipse:
      case Shape::Kind::GradientRect:
        // Centre distance plus half the diagonal holds at any rotation: centre (3, 4) and size (6,
        // 8) give 5 + 5 = 10.
        extent = length(s.centre) + length({s.size.x / 2, s.size.y / 2});
        break;
      case Shape::Kind::Polygon:
      case Shape::Kind::Line:
        for (const Vec2& p : s.points) extent = std::max(extent, length(p));
        extent += length(s.centre);
        break;
    }
    if (std::isfinite(extent)) radius = std::max(radius, extent + stroke);
  }
  return radius;
}

template <class Map>
void DrawingCache::prune(Map& map, size_t& limit) {
  // With 1024 entries of which 900 are live, the limit becomes 1800; with 300 live it stays at
  // 1024.
  if (map.size() < limit) return;
  std::erase_if(map, [](const auto& item) { return item.second.owner.expired(); });
  // Still full of live drawings: let it grow rather than thrash.
  limit = std::max<size_t>(1024, map.size() * 2);
}

// The returned reference holds while the drawing lives: the map does not move its elements, and
// pruning erases only expired ones.
const Mesh& DrawingCache::mesh(const DrawingRef& drawing, float pixels_per_unit, bool y_up) {
  const int detail = detail_of(pixels_per_unit);
  const Key key{drawing.get(), detail, y_up};
  auto found = m_meshes.find(key);
  if (found != m_meshes.end() && found->second.owner.lock() == drawing) return found->second.mesh;
  if (found == m_meshes.end()) {
    // Pruning comes before the insertion because a new entry has no owner yet, so it would count
    // as expired and be erased.
    prune(m_meshes, m_mesh_limit);
    found = m_meshes.emplace(key, MeshEntry{}).first;
  }
  found->second.owner = drawing;
  // Built at the rounded scale, not the caller's, so the mesh does not depend on which request
  // came first.
  build(*drawing, std::exp2(static_cast<float>(detail)), y_up, found->second.mesh);
  return found->second.mesh;
}

float DrawingCache::radius(const DrawingRef& drawing) {
  auto found = m_radii.find(drawing.get());
  if (found != m_radii.end() && found->second.owner.lock() == drawing) return found->second.radius;
  if (found == m_radii.end()) {
    prune(m_radii, m_radius_limit);
    found = m_radii.emplace(drawing.get(), RadiusEntry{}).first;
  }
  found->second.owner = drawing;
  found->second.radius = measure(*drawing);
  return found->second.radius;
}

}  // namespace eng
