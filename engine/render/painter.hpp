#pragma once

#include <SDL.h>

#include <span>
#include <vector>

#include "engine/render/affine.hpp"
#include "engine/render/color.hpp"
#include "engine/render/tessellate.hpp"

namespace eng {

// Fills triangles on an SDL renderer. Untextured triangles are collected and handed to
// SDL_RenderGeometry in large batches; anything textured flushes the batch first so the
// painter's order is kept.
class Painter {
 public:
  explicit Painter(SDL_Renderer* renderer) : m_renderer(renderer) {}

  // Appends a mesh mapped by `to_canvas`, its colours multiplied by `tint`.
  void fill(const Mesh& mesh, const Affine& to_canvas, Color tint = {});

  // Primitives in canvas pixels (y down), rotated counter-clockwise on screen.
  void rect(Vec2 centre, Vec2 size, Color color, float rotation = 0.0f);
  void rounded_rect(Vec2 centre, Vec2 size, float radius, Color color);
  void ellipse(Vec2 centre, Vec2 size, Color color, float rotation = 0.0f);
  void circle(Vec2 centre, float radius, Color color) { ellipse(centre, {2 * radius, 2 * radius}, color); }
  void polygon(std::span<const Vec2> points, Color color);
  void gradient_rect(Vec2 centre, Vec2 size, Color top, Color bottom);
  void polyline(std::span<const Vec2> points, float width, Color color, bool closed = false);
  void rect_outline(Vec2 centre, Vec2 size, float width, Color color);
  void rounded_rect_outline(Vec2 centre, Vec2 size, float radius, float width, Color color);
  void ellipse_outline(Vec2 centre, Vec2 size, float width, Color color);

  // Copies a texture (flushing queued triangles first so it lands on top of them).
  void texture(SDL_Texture* texture, const SDL_FRect& destination);
  void flush();

  size_t queued_vertices() const { return m_batch.size(); }

 private:
  void add_scratch();

  SDL_Renderer* m_renderer;
  std::vector<SDL_Vertex> m_batch;
  Mesh m_scratch;
};

}  // namespace eng
