// Triangulation and strokes: the covered area must match the shape, whatever its winding.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/render/drawing_cache.hpp"
#include "engine/render/tessellate.hpp"

namespace {

using eng::Vec2;

double triangles_area(const eng::Mesh& mesh) {
  double area = 0;
  for (size_t i = 0; i + 2 < mesh.vertices.size(); i += 3) {
    const Vec2 a = mesh.vertices[i].pos, b = mesh.vertices[i + 1].pos, c = mesh.vertices[i + 2].pos;
    area += std::fabs((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x)) / 2;
  }
  return area;
}

struct PolygonCase {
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
    EXPECT_EQ(mesh.vertices.size(), 3 * (points.size() - 2)) << "pass " << pass;
    EXPECT_NEAR(triangles_area(mesh), GetParam().area, 1e-3) << "pass " << pass;
    std::reverse(points.begin(), points.end());
  }
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, Triangulate,
    ::testing::Values(
        PolygonCase{"square", {{0, 0}, {2, 0}, {2, 2}, {0, 2}}, 4.0},
        // An L: a fan from the first corner would spill over the notch.
        PolygonCase{"ell", {{0, 0}, {3, 0}, {3, 1}, {1, 1}, {1, 3}, {0, 3}}, 5.0},
        // A five-point star, deeply concave.
        PolygonCase{"star",
                    [] {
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
        PolygonCase{"comb", {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {3, 2}, {2.5, 2}, {2.5, 1}, {1.5, 1},
                             {1.5, 2}, {1, 2}, {1, 1}, {0.5, 1}, {0.5, 2}, {0, 2}}, 4.5}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Tessellate, DegenerateInputMakesNoTriangles) {
  eng::Mesh mesh;
  eng::fill_polygon(mesh, std::vector<Vec2>{{0, 0}, {1, 1}}, {});
  eng::fill_polygon(mesh, std::vector<Vec2>{{0, 0}, {1, 1}, {2, 2}}, {});
  eng::fill_polygon(mesh, std::vector<Vec2>{{0, 0}, {0, 0}, {0, 0}, {0, 0}}, {});
  eng::stroke_polyline(mesh, std::vector<Vec2>{{1, 1}, {1, 1}}, 2.0f, {}, false);
  EXPECT_TRUE(mesh.empty());
  // A bow tie crosses itself: it still draws something rather than nothing or a hang.
  eng::fill_polygon(mesh, std::vector<Vec2>{{0, 0}, {1, 1}, {1, 0}, {0, 1}}, {});
  EXPECT_FALSE(mesh.empty());
}

TEST(Tessellate, StrokesCoverLengthTimesWidthWithMitredCorners) {
  eng::Mesh open;
  eng::stroke_polyline(open, std::vector<Vec2>{{0, 0}, {10, 0}, {10, 10}}, 2.0f, {}, false);
  // Two 10-long arms of width 2 meeting in a mitred corner: 2*10*2 exactly.
  EXPECT_NEAR(triangles_area(open), 40.0, 1e-3);
  eng::Mesh ring;
  eng::stroke_polyline(ring, eng::rect_path({0, 0}, {10, 10}, 0), 2.0f, {}, true);
  EXPECT_NEAR(triangles_area(ring), 12 * 12 - 8 * 8, 1e-3);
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
  ASSERT_FALSE(mesh.empty());
  for (const auto& v : mesh.vertices) EXPECT_LE(std::hypot(v.pos.x, v.pos.y), r + 1e-4f);
}

}  // namespace
