#include "engine/render/painter.hpp"

#include <algorithm>
#include <cmath>

namespace eng {

namespace {

uint8_t times(uint8_t a, uint8_t b) { return static_cast<uint8_t>((a * b + 127) / 255); }

// Canvas y runs down, so on-screen counter-clockwise is clockwise in canvas numbers.
float canvas_rotation(float degrees) { return -degrees; }

// Keeps the batch a bounded size; SDL copies it once per call anyway.
constexpr size_t kMaxBatch = 3 * 20000;

}  // namespace

void Painter::fill(const Mesh& mesh, const Affine& to_canvas, Color tint) {
  const bool white = tint == Color{};
  m_batch.reserve(m_batch.size() + mesh.vertices.size());
  for (const MeshVertex& v : mesh.vertices) {
    const Vec2 p = to_canvas.apply(v.pos);
    Color c = v.color;
    if (!white) c = {times(c.r, tint.r), times(c.g, tint.g), times(c.b, tint.b), times(c.a, tint.a)};
    m_batch.push_back(SDL_Vertex{{p.x, p.y}, {c.r, c.g, c.b, c.a}, {0.0f, 0.0f}});
  }
  if (m_batch.size() >= kMaxBatch) flush();
}

void Painter::add_scratch() {
  fill(m_scratch, Affine{});
  m_scratch.clear();
}

void Painter::rect(Vec2 centre, Vec2 size, Color color, float rotation) {
  fill_polygon(m_scratch, rect_path(centre, size, canvas_rotation(rotation)), color);
  add_scratch();
}

void Painter::rounded_rect(Vec2 centre, Vec2 size, float radius, Color color) {
  const int corner = std::max(1, circle_segments(radius) / 4);
  fill_polygon(m_scratch, rounded_rect_path(centre, size, radius, 0.0f, corner), color);
  add_scratch();
}

void Painter::ellipse(Vec2 centre, Vec2 size, Color color, float rotation) {
  const int n = circle_segments(std::max(std::fabs(size.x), std::fabs(size.y)) / 2);
  fill_polygon(m_scratch, ellipse_path(centre, size, canvas_rotation(rotation), n), color);
  add_scratch();
}

void Painter::polygon(std::span<const Vec2> points, Color color) {
  fill_polygon(m_scratch, points, color);
  add_scratch();
}

void Painter::gradient_rect(Vec2 centre, Vec2 size, Color top, Color bottom) {
  fill_gradient_rect(m_scratch, centre, size, 0.0f, top, bottom, false);
  add_scratch();
}

void Painter::polyline(std::span<const Vec2> points, float width, Color color, bool closed) {
  stroke_polyline(m_scratch, points, width, color, closed);
  add_scratch();
}

void Painter::rect_outline(Vec2 centre, Vec2 size, float width, Color color) {
  polyline(rect_path(centre, size, 0.0f), width, color, true);
}

void Painter::rounded_rect_outline(Vec2 centre, Vec2 size, float radius, float width, Color color) {
  const int corner = std::max(1, circle_segments(radius) / 4);
  polyline(rounded_rect_path(centre, size, radius, 0.0f, corner), width, color, true);
}

void Painter::ellipse_outline(Vec2 centre, Vec2 size, float width, Color color) {
  const int n = circle_segments(std::max(std::fabs(size.x), std::fabs(size.y)) / 2);
  polyline(ellipse_path(centre, size, 0.0f, n), width, color, true);
}

void Painter::texture(SDL_Texture* texture, const SDL_FRect& destination) {
  flush();
  SDL_RenderCopyF(m_renderer, texture, nullptr, &destination);
}

void Painter::flush() {
  if (m_batch.empty()) return;
  SDL_RenderGeometry(m_renderer, nullptr, m_batch.data(), static_cast<int>(m_batch.size()), nullptr,
                     0);
  m_batch.clear();
}

}  // namespace eng
