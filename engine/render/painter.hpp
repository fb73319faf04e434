#pragma once

#include <SDL.h>

#include <span>
#include <vector>

#include "engine/base/affine.hpp"
#include "engine/base/color.hpp"
#include "engine/render/frame_recording.hpp"
#include "engine/render/tessellate.hpp"

namespace eng {

// Fills triangles on an SDL renderer. Untextured triangles are collected and handed to
// SDL_RenderGeometry in large batches; anything textured flushes the batch first so the
// painter's order is kept. Points are snapped to whole pixels: SDL's software rasteriser leaves
// cracks along edges that two triangles share at fractional positions, never at whole ones. Opaque
// triangles go without blending: SDL's software renderer then writes them straight into the canvas,
// where a blended triangle costs a scratch surface the size of its bounding box. A batch therefore
// holds a run of triangles of one kind.
class Painter {
 public:
  explicit Painter(SDL_Renderer* renderer) : m_renderer(renderer) {}

  // Appends a mesh mapped by `to_canvas`, its colours multiplied by `tint`.
  void fill(const Mesh& mesh, const Affine& to_canvas, Color tint = {});

  // Primitives in canvas pixels (y down), rotated counter-clockwise on screen.
  void rect(Vec2 centre, Vec2 size, Color color, float rotation = 0.0f);
  void rounded_rect(Vec2 centre, Vec2 size, float radius, Color color);
  void ellipse(Vec2 centre, Vec2 size, Color color, float rotation = 0.0f);
  void circle(Vec2 centre, float radius, Color color) {
    ellipse(centre, {2 * radius, 2 * radius}, color);
  }
  void polygon(std::span<const Vec2> points, Color color);
  void gradient_rect(Vec2 centre, Vec2 size, Color top, Color bottom);
  void polyline(std::span<const Vec2> points, float width, Color color, bool closed = false);
  void rect_outline(Vec2 centre, Vec2 size, float width, Color color);
  void rounded_rect_outline(Vec2 centre, Vec2 size, float radius, float width, Color color);
  void ellipse_outline(Vec2 centre, Vec2 size, float width, Color color);

  // Blends an upright rectangle in one step (cheaper than two blended triangles).
  void blend_rect(const SDL_FRect& area, Color color);
  // Copies a texture (flushing queued triangles first so it lands on top of them).
  void texture(SDL_Texture* texture, const SDL_FRect& destination);
  void flush();

  size_t queued_vertices() const { return m_batch.size(); }
  // From now on every batch, copy and rectangle handed to SDL is also noted here (none: stop).
  void record_into(FrameRecording* recording) { m_recording = recording; }
  FrameRecording* recording() const { return m_recording; }

 private:
  void add_scratch();
  void gradient(Color from, Color to);  // the quad in m_placed

  SDL_Renderer* m_renderer;
  std::vector<SDL_Vertex> m_batch;
  std::vector<int> m_indices;  // 0, 1, 2, ...
  std::vector<Vec2> m_placed;
  std::vector<uint32_t> m_strip;
  bool m_batch_opaque = true;
  Mesh m_scratch;
  FrameRecording* m_recording = nullptr;
};

}  // namespace eng
