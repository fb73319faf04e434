#include "engine/render/painter.hpp"

#include <algorithm>
#include <cmath>

namespace eng {

namespace {

// Multiplies two channels as fractions of 255, rounded to the nearest step: 128 with 128 gives
// (16384 + 127) / 255 = 64, and 255 leaves the other value unchanged. The product is formed as an
// int, so it cannot wrap at 8 bits.
uint8_t times(uint8_t a, uint8_t b) {
  return static_cast<uint8_t>((a * b + 127) / 255);
}

// Canvas y runs down, so on-screen counter-clockwise is clockwise in canvas numbers.
float canvas_rotation(float degrees) {
  return -degrees;
}

// Keeps the batch a bounded size; SDL copies it once per call anyway.
constexpr size_t kMaxBatch = size_t{3} * 20000;

}  // namespace

float round_half_away(float x) {
  const float whole = std::trunc(x);
  if (std::fabs(x - whole) == 0.5f) return whole + std::copysign(1.0f, x);
  return std::nearbyint(x);
}

void Painter::set_view(float scale, Vec2 offset, Vec2 area) {
  flush();
  m_scale = scale;
  m_offset = offset;
  m_right = offset.x + area.x * scale;
  m_bottom = offset.y + area.y * scale;
}

void Painter::fill(const Mesh& mesh, const Affine& to_canvas, Color tint) {
  const bool white = tint == Color{};
  auto tinted = [&](Color c) {
    return white ? c
                 : Color{times(c.r, tint.r), times(c.g, tint.g), times(c.b, tint.b),
                         times(c.a, tint.a)};
  };
  for (const Mesh::Polygon& polygon : mesh.polygons) {
    const Color c = tinted(polygon.color);
    const Color c_to = polygon.gradient ? tinted(polygon.color_to) : c;
    if (c.a == 0 && c_to.a == 0) continue;  // changes nothing
    // On a GPU blending an opaque triangle costs nothing worth a draw call of its own: one
    // blended batch holds them all.
    const bool opaque = m_split_opaque && c.a == 255 && c_to.a == 255;
    if (opaque != m_batch_opaque || m_batch.size() >= kMaxBatch) {
      flush();
      m_batch_opaque = opaque;
    }
    m_placed.clear();
    float left = m_right, right = m_offset.x, top = m_bottom, bottom = m_offset.y;
    for (const Vec2& p : mesh.points_of(polygon)) {
      Vec2 q = to_output(to_canvas.apply(p));
      q = {round_half_away(q.x), round_half_away(q.y)};
      left = std::min(left, q.x);
      right = std::max(right, q.x);
      top = std::min(top, q.y);
      bottom = std::max(bottom, q.y);
      m_placed.push_back(q);
    }
    if (right < m_offset.x || bottom < m_offset.y || left > m_right || top > m_bottom) continue;
    if (polygon.gradient && m_placed.size() == 4) {
      gradient(c, c_to);
      continue;
    }
    const SDL_Color color{c.r, c.g, c.b, c.a};
    m_strip.clear();
    strip_convex(m_placed, m_strip);
    for (uint32_t i : m_strip)
      m_batch.push_back(SDL_Vertex{{m_placed[i].x, m_placed[i].y}, color, {0.0f, 0.0f}});
  }
}

void Painter::gradient(Color from, Color to) {
  const Vec2* q = m_placed.data();  // edge 0-1 in `from`, edge 2-3 in `to`, whole pixels
  auto put = [&](Vec2 p, Color c) {
    m_batch.push_back(SDL_Vertex{{p.x, p.y}, {c.r, c.g, c.b, c.a}, {0.0f, 0.0f}});
  };
  if (q[0].y == q[1].y && q[2].y == q[3].y) {
    // Upright on screen: flat bands of stepped colour, which SDL fills several times faster
    // than it blends colours across a triangle; a few pixels a band shows no steps.
    const int bands = std::min(gradient_bands(std::fabs(q[3].y - q[0].y)), 240);
    auto along = [](Vec2 a, Vec2 b, float t) {
      return Vec2{round_half_away(a.x + (b.x - a.x) * t), round_half_away(a.y + (b.y - a.y) * t)};
    };
    Vec2 a = q[0], b = q[1];
    for (int i = 0; i < bands; ++i) {
      const float t = static_cast<float>(i + 1) / static_cast<float>(bands);
      const Vec2 d = along(q[0], q[3], t), c = along(q[1], q[2], t);
      const Color color =
          mix(from, to, bands == 1 ? 0.5f : static_cast<float>(i) / static_cast<float>(bands - 1));
      for (const Vec2& p : {a, b, c, a, c, d}) put(p, color);
      a = d;
      b = c;
    }
    return;
  }
  // Turned: thin slanted bands would each cost their whole bounding box, so the colours are
  // blended across two triangles instead (slower a pixel, far fewer pixels).
  for (int i : {0, 1, 2, 0, 2, 3}) put(q[i], i < 2 ? from : to);
}

void Painter::blend_rect(const SDL_FRect& area, Color color) {
  flush();
  SDL_SetRenderDrawColor(m_renderer, color.r, color.g, color.b, color.a);
  SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_BLEND);
  const Vec2 corner = to_output({area.x, area.y});
  const SDL_FRect placed{corner.x, corner.y, area.w * m_scale, area.h * m_scale};
  SDL_RenderFillRectF(m_renderer, &placed);
  if (m_recording)
    m_recording->ops.push_back(
        {.kind = FrameRecording::Op::Kind::Rect, .color = color, .area = area});
}

// The scratch shapes are already in canvas pixels, hence the default transform. Clearing
// afterwards keeps a shape from being drawn again with the next primitive.
void Painter::add_scratch() {
  fill(m_scratch, Affine{});
  m_scratch.clear();
}

void Painter::rect(Vec2 centre, Vec2 size, Color color, float rotation) {
  fill_polygon(m_scratch, rect_path(centre, size, canvas_rotation(rotation)), color);
  add_scratch();
}

void Painter::rounded_rect(Vec2 centre, Vec2 size, float radius, Color color) {
  const int corner = std::max(1, circle_segments(radius * m_scale) / 4);
  fill_polygon(m_scratch, rounded_rect_path(centre, size, radius, 0.0f, corner), color);
  add_scratch();
}

void Painter::ellipse(Vec2 centre, Vec2 size, Color color, float rotation) {
  const int n = circle_segments(std::max(std::fabs(size.x), std::fabs(size.y)) / 2 * m_scale);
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
  const int corner = std::max(1, circle_segments(radius * m_scale) / 4);
  polyline(rounded_rect_path(centre, size, radius, 0.0f, corner), width, color, true);
}

void Painter::ellipse_outline(Vec2 centre, Vec2 size, float width, Color color) {
  const int n = circle_segments(std::max(std::fabs(size.x), std::fabs(size.y)) / 2 * m_scale);
  polyline(ellipse_path(centre, size, 0.0f, n), width, color, true);
}

void Painter::texture(SDL_Texture* texture, const SDL_FRect& destination) {
  flush();
  const Vec2 corner = to_output({destination.x, destination.y});
  const SDL_FRect placed{std::round(corner.x), std::round(corner.y),
                         std::round(destination.w * m_scale), std::round(destination.h * m_scale)};
  SDL_RenderCopyF(m_renderer, texture, nullptr, &placed);
  if (m_recording) {
    Uint8 alpha = 255;
    SDL_GetTextureAlphaMod(texture, &alpha);
    m_recording->ops.push_back({.kind = FrameRecording::Op::Kind::Texture,
                                .color = {255, 255, 255, alpha},
                                .texture = texture,
                                .area = placed});
  }
}

void Painter::flush() {
  if (m_batch.empty()) return;
  SDL_SetRenderDrawBlendMode(m_renderer, m_batch_opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  // Without an index list SDL 2.26's software path guesses which triangle pairs are rectangles
  // and sometimes fills the wrong area; with one it draws each triangle as given.
  while (m_indices.size() < m_batch.size()) m_indices.push_back(static_cast<int>(m_indices.size()));
  // Entry i of m_indices is i, and the list only grows, so its front part fits a batch of whatever
  // size. The count passed is therefore the batch's, not the list's.
  SDL_RenderGeometry(m_renderer, nullptr, m_batch.data(), static_cast<int>(m_batch.size()),
                     m_indices.data(), static_cast<int>(m_batch.size()));
  if (m_recording)
    m_recording->ops.push_back({.kind = FrameRecording::Op::Kind::Triangles,
                                .blended = !m_batch_opaque,
                                .vertices = m_batch});
  // Cleared after the recording has copied the vertices; the vector keeps its capacity for the
  // next batch.
  m_batch.clear();
}

}  // namespace eng
