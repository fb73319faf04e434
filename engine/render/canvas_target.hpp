#pragma once

#include "engine/render/drawing_cache.hpp"
#include "engine/render/painter.hpp"
#include "engine/render/text_cache.hpp"
#include "engine/ui/draw_target.hpp"

namespace eng {

// The draw target of the canvas: pictures become triangles through the drawing cache, labels
// become textures through the text cache, and the painter queues both in drawing order.
class CanvasTarget : public DrawTarget {
 public:
  CanvasTarget(Painter& painter, DrawingCache& drawings, TextCache& text, int& labels_drawn)
      : m_painter(&painter), m_drawings(&drawings), m_text(&text), m_labels_drawn(&labels_drawn) {}

  void fill(const DrawingRef& picture, const Affine& to_canvas, Color tint, bool y_up) override;
  float radius(const DrawingRef& picture) override;
  void rect(Vec2 centre, Vec2 size, Color color, float rotation) override;
  void rounded_rect(Vec2 centre, Vec2 size, float radius, Color color) override;
  void circle(Vec2 centre, float radius, Color color) override;
  void polygon(std::span<const Vec2> points, Color color) override;
  void text(const Text& label, Vec2 anchor, float scale) override;

 private:
  Painter* m_painter;
  DrawingCache* m_drawings;
  TextCache* m_text;
  int* m_labels_drawn;
};

}  // namespace eng
