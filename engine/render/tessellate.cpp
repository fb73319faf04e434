/*
 * Turns outlines into coloured polygons and triangle indices. The path builders lay a ring around
 * the origin, then turn and move it into place. fill_polygon and stroke_polyline first drop
 * repeated points, then append to the caller's Mesh: convex pieces whole, other shapes as
 * triangles. strip_convex takes a convex polygon and appends indices only, making no points.
 * Nothing is kept between calls.
 */
#include "engine/render/tessellate.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace eng {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// Twice the signed area of triangle o, a, b: positive for a counter-clockwise turn with y up, zero
// when the points are in line.
float cross(Vec2 o, Vec2 a, Vec2 b) {
  return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

Vec2 rotated(Vec2 p, float cs, float sn) {
  return {p.x * cs - p.y * sn, p.x * sn + p.y * cs};
}

// Turns before moving, so the points must still be centred on the origin. Without rotation they
// skip the turn and its rounding.
void place(std::vector<Vec2>& points, Vec2 centre, float rotation) {
  const float r = rotation * kPi / 180.0f;
  const float cs = std::cos(r), sn = std::sin(r);
  for (auto& p : points) {
    const Vec2 q = rotation != 0.0f ? rotated(p, cs, sn) : p;
    p = {q.x + centre.x, q.y + centre.y};
  }
}

// Drops repeated points (and a closing point equal to the first) that would make zero-length edges.
std::vector<Vec2> without_repeats(std::span<const Vec2> points, bool closed) {
  std::vector<Vec2> out;
  out.reserve(points.size());
  for (const Vec2& p : points) {
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) continue;
    if (!out.empty() && std::fabs(out.back().x - p.x) < 1e-6f &&
        std::fabs(out.back().y - p.y) < 1e-6f)
      continue;
    out.push_back(p);
  }
  if (closed && out.size() > 1 && std::fabs(out.front().x - out.back().x) < 1e-6f &&
      std::fabs(out.front().y - out.back().y) < 1e-6f)
    out.pop_back();
  return out;
}

bool inside_triangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
  // Counter-clockwise triangle; points on an edge count as inside so no ear swallows a vertex.
  return cross(a, b, p) >= 0 && cross(b, c, p) >= 0 && cross(c, a, p) >= 0;
}

}  // namespace

// Radius 16 gives 3.75 * 4 = 15 points and radius 100 gives 38; from about 655 pixels up the cap
// of 96 holds.
int circle_segments(float radius_px) {
  if (!std::isfinite(radius_px)) return 8;
  // Keeps the chord within about a third of a pixel of the true curve.
  return std::clamp(static_cast<int>(std::ceil(3.75f * std::sqrt(std::max(radius_px, 0.0f)))), 8,
                    96);
}

std::vector<Vec2> rect_path(Vec2 centre, Vec2 size, float rotation) {
  const float hw = size.x / 2, hh = size.y / 2;
  std::vector<Vec2> points{{-hw, -hh}, {hw, -hh}, {hw, hh}, {-hw, hh}};
  place(points, centre, rotation);
  return points;
}

std::vector<Vec2> rounded_rect_path(Vec2 centre, Vec2 size, float radius, float rotation,
                                    int corner_segments) {
  const float hw = std::fabs(size.x) / 2, hh = std::fabs(size.y) / 2;
  // The radius stops at half the shorter side: a 10 by 4 rectangle asked for 9 gets 2. Two arcs
  // then meet in one point, which stays in the ring twice until without_repeats drops it.
  const float r = std::clamp(radius, 0.0f, std::min(hw, hh));
  if (r <= 0.0f || corner_segments < 1) return rect_path(centre, size, rotation);
  std::vector<Vec2> points;
  points.reserve(4 * static_cast<size_t>(corner_segments + 1));
  const Vec2 corners[4] = {
      {hw - r, -hh + r}, {hw - r, hh - r}, {-hw + r, hh - r}, {-hw + r, -hh + r}};
  // Each arc starts a quarter turn after the last and includes both its ends, hence
  // corner_segments + 1 points; the straight sides are the gaps between arcs.
  for (int corner = 0; corner < 4; ++corner) {
    const float start = -kPi / 2 + static_cast<float>(corner) * (kPi / 2);
    for (int i = 0; i <= corner_segments; ++i) {
      const float a =
          start + (kPi / 2) * static_cast<float>(i) / static_cast<float>(corner_segments);
      points.push_back({corners[corner].x + r * std::cos(a), corners[corner].y + r * std::sin(a)});
    }
  }
  place(points, centre, rotation);
  return points;
}

std::vector<Vec2> ellipse_path(Vec2 centre, Vec2 size, float rotation, int segments) {
  segments = std::max(segments, 3);
  std::vector<Vec2> points;
  points.reserve(segments);
  for (int i = 0; i < segments; ++i) {
    const float a = 2 * kPi * static_cast<float>(i) / static_cast<float>(segments);
    points.push_back({size.x / 2 * std::cos(a), size.y / 2 * std::sin(a)});
  }
  place(points, centre, rotation);
  return points;
}

std::vector<int> triangulate(std::span<const Vec2> points) {
  std::vector<int> out;
  const int n = static_cast<int>(points.size());
  if (n < 3) return out;
  // Shoelace sum: twice the signed area, whose sign gives the winding. At exactly zero there is no
  // winding to follow, and the result is empty.
  double area = 0;
  for (int i = 0; i < n; ++i) {
    const Vec2 a = points[i], b = points[(i + 1) % n];
    area += static_cast<double>(a.x) * b.y - static_cast<double>(b.x) * a.y;
  }
  if (area == 0.0) return out;
  // Work on a counter-clockwise ring.
  std::vector<int> ring(n);
  for (int i = 0; i < n; ++i) ring[i] = area > 0 ? i : n - 1 - i;

  bool convex = true;
  for (int i = 0; i < n && convex; ++i) {
    if (cross(points[ring[i]], points[ring[(i + 1) % n]], points[ring[(i + 2) % n]]) < 0)
      convex = false;
  }
  if (convex) {
    for (int i = 1; i + 1 < n; ++i) out.insert(out.end(), {ring[0], ring[i], ring[i + 1]});
    return out;
  }

  out.reserve(3 * static_cast<size_t>(n - 2));
  size_t guard = 0;
  size_t i = 0;
  // Ear clipping: vertex b is cut when it turns left and no other ring point lies in triangle a,
  // b, c. For the dart (0,0) (4,0) (1,1) (0,4), vertex 0 fails because 2 lies inside 3, 0, 1;
  // vertex 1 goes as 0, 1, 2, leaving 0, 2, 3.
  while (ring.size() > 3) {
    const size_t m = ring.size();
    const int ia = ring[(i + m - 1) % m], ib = ring[i % m], ic = ring[(i + 1) % m];
    const Vec2 a = points[ia], b = points[ib], c = points[ic];
    bool ear = cross(a, b, c) > 0;
    for (size_t k = 0; ear && k < m; ++k) {
      const int ik = ring[k];
      if (ik == ia || ik == ib || ik == ic) continue;
      if (inside_triangle(points[ik], a, b, c)) ear = false;
    }
    if (ear) {
      out.insert(out.end(), {ia, ib, ic});
      // After the erase, i already names the vertex that followed b; only when b was last must it
      // wrap to 0.
      ring.erase(ring.begin() + static_cast<std::ptrdiff_t>(i % m));
      guard = 0;
      if (i >= ring.size()) i = 0;
      continue;
    }
    i = (i + 1) % m;
    // guard counts refusals since the last cut; more than m of them means the whole ring was tried
    // unchanged.
    if (++guard > m) {
      // No ear left: the outline crosses itself. Fan the rest so something still shows.
      for (size_t k = 1; k + 1 < ring.size(); ++k)
        out.insert(out.end(), {ring[0], ring[k], ring[k + 1]});
      return out;
    }
  }
  out.insert(out.end(), {ring[0], ring[1], ring[2]});
  return out;
}

// Accepts either winding and skips straight vertices, but a ring with no turn at all is not
// convex.
bool is_convex(std::span<const Vec2> p) {
  const size_t n = p.size();
  if (n < 3) return false;
  int sign = 0;
  for (size_t i = 0; i < n; ++i) {
    const float c = cross(p[i], p[(i + 1) % n], p[(i + 2) % n]);
    if (c == 0.0f) continue;
    const int s = c > 0 ? 1 : -1;
    if (sign != 0 && s != sign) return false;
    sign = s;
  }
  return sign != 0;
}

// Keep t in 0..1, since nothing clamps it before the cast to a byte. 100 towards 200 at 0.25 gives
// 125.
Color mix(Color a, Color b, float t) {
  auto m = [t](uint8_t x, uint8_t y) {
    return static_cast<uint8_t>(
        std::lround(static_cast<float>(x) + (static_cast<float>(y) - static_cast<float>(x)) * t));
  };
  return {m(a.r, b.r), m(a.g, b.g), m(a.b, b.b), m(a.a, b.a)};
}

void strip_convex(std::span<const Vec2> p, std::vector<uint32_t>& out) {
  const size_t n = p.size();
  if (n < 3) return;
  size_t top = 0;
  for (size_t i = 1; i < n; ++i)
    if (p[i].y < p[top].y) top = i;
  // Walk down both sides from the top vertex at once, always taking the higher next vertex.
  size_t forward = (top + 1) % n, backward = (top + n - 1) % n;
  // The first triangle leaves the edge between forward and backward open. Each later step adds one
  // vertex across that edge and moves one end to it, so n points give n - 2 triangles, wound like
  // the input. At the last step both candidates are the same vertex.
  out.insert(out.end(), {static_cast<uint32_t>(top), static_cast<uint32_t>(forward),
                         static_cast<uint32_t>(backward)});
  for (size_t used = 3; used < n; ++used) {
    const size_t next_forward = (forward + 1) % n, next_backward = (backward + n - 1) % n;
    if (p[next_forward].y <= p[next_backward].y) {
      out.insert(out.end(), {static_cast<uint32_t>(forward), static_cast<uint32_t>(next_forward),
                             static_cast<uint32_t>(backward)});
      forward = next_forward;
    } else {
      out.insert(out.end(), {static_cast<uint32_t>(forward), static_cast<uint32_t>(next_backward),
                             static_cast<uint32_t>(backward)});
      backward = next_backward;
    }
  }
}

void fill_polygon(Mesh& mesh, std::span<const Vec2> points, Color color) {
  const std::vector<Vec2> clean = without_repeats(points, true);
  if (is_convex(clean)) {
    mesh.polygon(clean, color);
    return;
  }
  const std::vector<int> indices = triangulate(clean);
  for (size_t i = 0; i + 2 < indices.size(); i += 3)
    mesh.triangle(clean[indices[i]], clean[indices[i + 1]], clean[indices[i + 2]], color);
}

void fill_gradient_rect(Mesh& mesh, Vec2 centre, Vec2 size, float rotation, Color top, Color bottom,
                        bool y_up) {
  // rect_path runs (-,-) (+,-) (+,+) (-,+); start from the edge that is on top on screen.
  const std::vector<Vec2> p = rect_path(centre, size, rotation);
  // With y up the top edge is the one at +y, points 2 and 3. Starting there shifts the ring by
  // half a turn and keeps its winding.
  if (y_up) {
    mesh.gradient_quad(p[2], p[3], p[0], p[1], top, bottom);
  } else {
    mesh.gradient_quad(p[0], p[1], p[2], p[3], top, bottom);
  }
}

void stroke_polyline(Mesh& mesh, std::span<const Vec2> points, float width, Color color,
                     bool closed) {
  if (!(width > 0.0f)) return;
  const std::vector<Vec2> p = without_repeats(points, closed);
  const size_t n = p.size();
  if (n < 2) return;
  if (n == 2) closed = false;
  const float half = width / 2;
  // Unit normal to the left of the edge (y up). The division relies on without_repeats having
  // parted neighbouring points.
  auto normal = [&](size_t from, size_t to) {
    const float dx = p[to].x - p[from].x, dy = p[to].y - p[from].y;
    const float len = std::hypot(dx, dy);
    return Vec2{-dy / len, dx / len};
  };
  std::vector<Vec2> left(n), right(n);
  for (size_t i = 0; i < n; ++i) {
    const bool has_prev = closed || i > 0;
    const bool has_next = closed || i + 1 < n;
    Vec2 offset;
    if (has_prev && has_next) {
      const Vec2 n1 = normal((i + n - 1) % n, i), n2 = normal(i, (i + 1) % n);
      Vec2 m{n1.x + n2.x, n1.y + n2.y};
      const float mlen = std::hypot(m.x, m.y);
      if (mlen < 1e-4f) {
        offset = {n1.x * half, n1.y * half};  // the path doubles back on itself
      } else {
        m = {m.x / mlen, m.y / mlen};
        // This is the cosine of half the turn, and half / cosine keeps both edges at full width.
        // At a right angle with width 2 that is 1 / 0.707 = 1.41. The cap of 3 * half takes over
        // once the cosine falls below 1/3, a turn of more than about 141 degrees.
        const float cosine = m.x * n1.x + m.y * n1.y;
        // Very sharp corners would spike far out; cap the mitre.
        const float len = std::min(half / std::max(cosine, 1e-3f), half * 3.0f);
        offset = {m.x * len, m.y * len};
      }
    } else {
      const Vec2 nn = has_next ? normal(i, i + 1) : normal(i - 1, i);
      offset = {nn.x * half, nn.y * half};
    }
    left[i] = {p[i].x + offset.x, p[i].y + offset.y};
    right[i] = {p[i].x - offset.x, p[i].y - offset.y};
  }
  // A closed path has one more segment, back to the first point. Neighbouring segments share their
  // left and right points, so joins leave no gap.
  const size_t segments = closed ? n : n - 1;
  for (size_t s = 0; s < segments; ++s) {
    const size_t a = s, b = (s + 1) % n;
    const Vec2 quad[4] = {left[a], right[a], right[b], left[b]};
    if (is_convex(quad)) {
      mesh.polygon(quad, color);
    } else {  // a capped mitre folded it; two triangles are convex whatever happens
      mesh.triangle(left[a], right[a], right[b], color);
      mesh.triangle(left[a], right[b], left[b], color);
    }
  }
}

}  // namespace eng
