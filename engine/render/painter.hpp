#pragma once

#include <SDL.h>

#include <span>
#include <vector>

#include "engine/base/affine.hpp"
#include "engine/base/color.hpp"
#include "engine/render/frame_recording.hpp"
#include "engine/render/tessellate.hpp"

namespace eng {

// std::round, exactly (the nearest whole number, halves away from zero), in steps the browser
// build inlines: wasm has no instruction for it, so std::round is a call into the C library for
// every coordinate of every shape.
float round_half_away(float x);

// Fills triangles on an SDL renderer. Untextured triangles are collected and handed to
// SDL_RenderGeometry in large batches; anything textured flushes the batch first so the
// painter's order is kept. Points are snapped to whole pixels: SDL's software rasteriser leaves
// cracks along edges that two triangles share at fractional positions, never at whole ones. Opaque
// triangles go without blending: SDL's software renderer then writes them straight into the canvas,
// where a blended triangle costs a scratch surface the size of its bounding box. A batch therefore
// holds a run of triangles of one kind.
//
// Everything is given in canvas pixels; the view says where they land on the renderer's output.
// The canvas itself is drawn at scale 1 with no offset, a screen at its letterbox, so that a
// screen's picture is drawn at the screen's own pixels rather than scaled up afterwards.
class Painter {
 public:
  explicit Painter(SDL_Renderer* renderer) : m_renderer(renderer) {}

  // Canvas pixels land at `offset + scale * p` on the output; shapes wholly outside the canvas
  // rectangle of `area` (canvas pixels from 0, 0) are left out.
  void set_view(float scale, Vec2 offset, Vec2 area = {1280.0f, 720.0f});
  float view_scale() const { return m_scale; }
  // Whether opaque triangles go in batches of their own, drawn without blending (the software
  // renderer's fast path; the default). The same picture either way.
  void split_opaque(bool split) {
    flush();
    m_split_opaque = split;
    m_batch_opaque = split;
  }
  Vec2 to_output(Vec2 p) const { return {p.x * m_scale + m_offset.x, p.y * m_scale + m_offset.y}; }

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
  // Copies a texture (flushing queued triangles first so it lands on top of them). The
  // destination's corner and size land on whole output pixels.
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
  float m_scale = 1.0f;
  Vec2 m_offset{};
  float m_right = 1280.0f;  // the kept area's edges on the output
  float m_bottom = 720.0f;
  std::vector<SDL_Vertex> m_batch;
  std::vector<int> m_indices;  // 0, 1, 2, ...
  std::vector<Vec2> m_placed;
  std::vector<uint32_t> m_strip;
  bool m_batch_opaque = true;
  bool m_split_opaque = true;
  Mesh m_scratch;
  FrameRecording* m_recording = nullptr;
};

}  // namespace eng
