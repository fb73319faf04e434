// Triangulation and strokes: the covered area must match the shape, whatever its winding.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <span>
#include <vector>

#include "engine/render/drawing_cache.hpp"
#include "engine/render/painter.hpp"
#include "engine/render/tessellate.hpp"
#include "render_test_support.hpp"

namespace {

using eng::Vec2;

// Shoelace formula: each edge adds the cross product of its two ends, and half the total is the
// area. For the 2 by 2 square the edges add 0, 4, 4 and 0, giving 8 / 2 = 4. The sign depends on
// the winding, so the absolute value makes both directions agree. Where an outline crosses itself,
// parts can cancel.
double polygon_area(std::span<const Vec2> p) {
  double twice = 0;
  for (size_t i = 0; i < p.size(); ++i) {
    // The modulo joins the last point back to the first; without it the closing edge would be
    // missing from the sum.
    const Vec2 a = p[i], b = p[(i + 1) % p.size()];
    twice += static_cast<double>(a.x) * b.y - static_cast<double>(b.x) * a.y;
  }
  return std::fabs(twice) / 2;
}

// Every polygon of a mesh must be convex: the painter slices them as such.
double mesh_area(const eng::Mesh& mesh) {
  double area = 0;
  for (const auto& polygon : mesh.polygons) {
    const auto points = mesh.points_of(polygon);
    EXPECT_TRUE(points.size() == 3 || eng::is_convex(points));
    // Areas add up polygon by polygon, so a gap makes the total too small and an overlap, counted
    // twice, makes it too large.
    area += polygon_area(points);
  }
  return area;
}

struct PolygonCase {
  // It ends up in the generated test's name, so it must be unique within the suite and free of
  // spaces and punctuation.
  const char* name;
  std::vector<Vec2> points;
  double area;
};

class Triangulate : public ::testing::TestWithParam<PolygonCase> {};

TEST_P(Triangulate, CoversExactlyThePolygonEitherWayRound) {
  auto points = GetParam().points;
  for (int pass = 0; pass < 2; ++pass) {
    eng::Mesh mesh;
    eng::fill_polygon(mesh, points, {});
    // A convex outline may stay whole, so the count is checked for concave ones only. Cutting n
    // corners into triangles takes n - 2 of them: 4 for the six-point L, 12 for the fourteen-point
    // comb, collinear points included.
    if (!eng::is_convex(points)) {
      EXPECT_EQ(mesh.polygons.size(), points.size() - 2) << "ear clipping, pass " << pass;
    }
    EXPECT_NEAR(mesh_area(mesh), GetParam().area, 1e-3) << "pass " << pass;

    // Cut for the rasteriser: the same area, from the polygons' own points only.
    double strip_area = 0;
    for (const auto& polygon : mesh.polygons) {
      const auto p = mesh.points_of(polygon);
      std::vector<uint32_t> strip;
      eng::strip_convex(p, strip);
      // Three indices per triangle: a square gives 6. This is an ASSERT because the loop below
      // reads the indices in threes and would run past the end on a stray one.
      ASSERT_EQ(strip.size(), 3 * (p.size() - 2));
      for (size_t i = 0; i < strip.size(); i += 3) {
        // The indices count from the polygon's own first point, not from the start of the mesh's
        // shared points.
        const Vec2 t[3] = {p[strip[i]], p[strip[i + 1]], p[strip[i + 2]]};
        strip_area += polygon_area(t);
      }
    }
    EXPECT_NEAR(strip_area, GetParam().area, 1e-3) << "pass " << pass;
    // Reversing after the checks gives the second pass the same outline with the opposite winding.
    std::reverse(points.begin(), points.end());
  }
}

// The expected areas are worked out by hand: the L is 3 x 1 plus 1 x 2, and the comb is a 3 x 1
// spine plus three teeth of 0.5 x 1.
INSTANTIATE_TEST_SUITE_P(
    Shapes, Triangulate,
    ::testing::Values(PolygonCase{"square", {{0, 0}, {2, 0}, {2, 2}, {0, 2}}, 4.0},
                      PolygonCase{"turned_hexagon",
                                  [] {
                                    // Radius 2, with the first corner at 0.3 radians; a regular
                                    // hexagon covers 1.5 * sqrt(3) * r * r, about 10.39.
                                    std::vector<Vec2> p;
                                    for (int i = 0; i < 6; ++i) {
                                      const float a =
                                          0.3f + static_cast<float>(i) * 3.14159265f / 3;
                                      p.push_back({2 * std::cos(a), 2 * std::sin(a)});
                                    }
                                    return p;
                                  }(),
                                  1.5 * std::sqrt(3.0) * 4},
                      // An L: a fan from the first corner would spill over the notch.
                      PolygonCase{"ell", {{0, 0}, {3, 0}, {3, 1}, {1, 1}, {1, 3}, {0, 3}}, 5.0},
                      // A five-point star, deeply concave.
                      PolygonCase{"star",
                                  [] {
                                    // Tips at radius 1 alternate with notches at 0.4, every 36
                                    // degrees. Lines from the centre cut the star into ten
                                    // triangles of 0.5 * 1 * 0.4 * sin(36°), about 1.176 in total.
                                    std::vector<Vec2> p;
                                    for (int i = 0; i < 10; ++i) {
                                      const float r = i % 2 ? 0.4f : 1.0f;
                                      const float a = static_cast<float>(i) * 3.14159265f / 5;
                                      p.push_back({r * std::cos(a), r * std::sin(a)});
                                    }
                                    return p;
                                  }(),
                                  10 * 0.5 * 1.0 * 0.4 * std::sin(3.14159265 / 5)},
                      // A comb with collinear points along its spine.
                      PolygonCase{"comb",
                                  {{0, 0},
                                   {1, 0},
                                   {2, 0},
                                   {3, 0},
                                   {3, 2},
                                   {2.5, 2},
                                   {2.5, 1},
                                   {1.5, 1},
                                   {1.5, 2},
                                   {1, 2},
                                   {1, 1},
                                   {0.5, 1},
                                   {0.5, 2},
                                   {0, 2}},
                                  4.5}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Tessellate, DegenerateInputMakesNoTriangles) {
  // All the degenerate calls share this mesh, so one check after them covers the lot, and the bow
  // tie then starts from an empty mesh.
  eng::Mesh mesh;
  eng::fill_polygon(mesh, std::vector<Vec2>{{0, 0}, {1, 1}}, {});
  eng::fill_polygon(mesh, std::vector<Vec2>{{0, 0}, {1, 1}, {2, 2}}, {});
  eng::fill_polygon(mesh, std::vector<Vec2>{{0, 0}, {0, 0}, {0, 0}, {0, 0}}, {});
  eng::stroke_polyline(mesh, std::vector<Vec2>{{1, 1}, {1, 1}}, 2.0f, {}, false);
  EXPECT_TRUE(mesh.empty());
  // A bow tie crosses itself: it still draws something rather than nothing or a hang.
  eng::fill_polygon(mesh, std::vector<Vec2>{{0, 0}, {2, 2}, {2, 0}, {0, 1}}, {});
  EXPECT_FALSE(mesh.empty());
}

TEST(Tessellate, GradientQuadsStartFromTheEdgeOnTopOnScreen) {
  const eng::Color top{0, 0, 0, 255}, bottom{200, 100, 50, 255};
  for (const bool y_up : {false, true}) {
    eng::Mesh mesh;
    eng::fill_gradient_rect(mesh, {0, 0}, {10, 8}, 0, top, bottom, y_up);
    ASSERT_EQ(mesh.polygons.size(), 1u);
    EXPECT_TRUE(mesh.polygons[0].gradient);
    EXPECT_NEAR(mesh_area(mesh), 80.0, 1e-3);
    const auto p = mesh.points_of(mesh.polygons[0]);
    // The rectangle is centred on the origin and 8 high, so its edges lie at -4 and 4. The top one
    // on screen is -4 when y grows downwards and 4 when it grows upwards, and the first point must
    // be on it.
    EXPECT_EQ(p[0].y, y_up ? 4.0f : -4.0f) << "y_up " << y_up;
    EXPECT_EQ(p[2].y, y_up ? -4.0f : 4.0f) << "y_up " << y_up;
  }
}

TEST(Tessellate, StripsRunDownTheShapeInShortSteps) {
  // A tall circle-ish polygon: every strip triangle spans only neighbouring heights, unlike a fan
  // from one corner whose triangles reach across the whole shape.
  std::vector<Vec2> p;
  for (int i = 0; i < 32; ++i) {
    const float a = static_cast<float>(i) * 3.14159265f / 16;
    p.push_back({100 * std::cos(a), 100 * std::sin(a)});
  }
  std::vector<uint32_t> strip;
  eng::strip_convex(p, strip);
  for (size_t i = 0; i < strip.size(); i += 3) {
    const float y0 = std::min({p[strip[i]].y, p[strip[i + 1]].y, p[strip[i + 2]].y});
    const float y1 = std::max({p[strip[i]].y, p[strip[i + 1]].y, p[strip[i + 2]].y});
    // Neighbouring points are 11.25 degrees apart, so their heights differ by at most 100 *
    // sin(11.25°), about 19.5. The limit leaves a little slack, while a single two-step reach near
    // the middle would already break it.
    EXPECT_LT(y1 - y0, 25.0f);
  }
}

TEST(Tessellate, StrokesCoverLengthTimesWidthWithMitredCorners) {
  eng::Mesh open;
  eng::stroke_polyline(open, std::vector<Vec2>{{0, 0}, {10, 0}, {10, 10}}, 2.0f, {}, false);
  // Two 10-long arms of width 2 meeting in a mitred corner: 2*10*2 exactly.
  EXPECT_NEAR(mesh_area(open), 40.0, 1e-3);
  eng::Mesh ring;
  eng::stroke_polyline(ring, eng::rect_path({0, 0}, {10, 10}, 0), 2.0f, {}, true);
  // The path runs along the middle of the stroke, so width 2 adds 1 on each side: a 12 x 12 outer
  // square around an 8 x 8 hole, 80 in all.
  EXPECT_NEAR(mesh_area(ring), 12 * 12 - 8 * 8, 1e-3);
}

TEST(Tessellate, DrawingBoundsEncloseTurnedAndOutlinedShapes) {
  eng::Drawing d;
  d.shapes.push_back(eng::with_outline(eng::rect({1, 0}, {2, 2}, {}), {0, 0, 0, 255}, 0.2f));
  auto turned = eng::polygon({0, 0}, {{0, 3}, {1, 3}, {0, 4}}, {});
  turned.rotation = 90;
  d.shapes.push_back(turned);
  const float r = eng::DrawingCache::measure(d);
  eng::Mesh mesh;
  eng::DrawingCache::build(d, 100.0f, true, mesh);
  // With no points the loop below would pass without checking anything.
  ASSERT_FALSE(mesh.empty());
  for (const auto& p : mesh.points) EXPECT_LE(std::hypot(p.x, p.y), r + 1e-4f);
}

}  // namespace

TEST(RoundHalfAway, IsStdRoundForEveryKindOfValue) {
  // Halves either side of zero, the floats next to them, values too large to have a fraction,
  // and signed zeros, infinities and NaN.
  std::vector<float> values{0.0f,
                            -0.0f,
                            std::numeric_limits<float>::infinity(),
                            -std::numeric_limits<float>::infinity(),
                            8388607.5f,
                            8388608.0f,
                            16777217.0f,
                            -8388607.5f,
                            1e30f,
                            -1e30f,
                            0.49999997f,
                            -0.49999997f};
  // Each step adds an exact half, the floats just above and below it, an eighth and an uneven
  // multiple, on both sides of zero.
  for (int i = -4000; i <= 4000; ++i) {
    const float half = static_cast<float>(i) + 0.5f;
    values.insert(values.end(), {half, std::nextafter(half, 1e9f), std::nextafter(half, -1e9f),
                                 static_cast<float>(i) / 8.0f, static_cast<float>(i) * 1.37f});
  }
  for (const float x : values) {
    const float want = std::round(x);
    const float got = eng::round_half_away(x);
    // Zero and minus zero compare equal, so the sign needs its own check: -0.25 must round to
    // minus zero.
    EXPECT_EQ(std::signbit(got), std::signbit(want)) << x;
    EXPECT_EQ(got, want) << x;
  }
  // NaN never equals itself, so it can't go through the comparisons in the loop.
  EXPECT_TRUE(std::isnan(eng::round_half_away(std::numeric_limits<float>::quiet_NaN())));
}
