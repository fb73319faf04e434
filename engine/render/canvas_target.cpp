/*
 * Turns draw calls in canvas units into painter work, fetching meshes and text textures from the
 * shared caches on the way. Plain shapes pass straight through, while pictures and labels first
 * take the painter's view scale into account, so that their detail suits the output's pixels. A
 * label is rasterised in output pixels, measured back into canvas pixels for placing, and queued
 * after its shadow. The painter, the caches and the label counter are borrowed and must outlive
 * the target.
 */
#include "engine/render/canvas_target.hpp"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "engine/ui/text.hpp"

namespace eng {

void CanvasTarget::fill(const DrawingRef& picture, const Affine& to_canvas, Color tint, bool y_up) {
  // Curves are cut for the size the picture shows at on the output, not on the canvas.
  m_painter->fill(
      m_drawings->mesh(picture, to_canvas.unit_length() * m_painter->view_scale(), y_up), to_canvas,
      tint);
}

float CanvasTarget::radius(const DrawingRef& picture) {
  return m_drawings->radius(picture);
}

void CanvasTarget::rect(Vec2 centre, Vec2 size, Color color, float rotation) {
  m_painter->rect(centre, size, color, rotation);
}

void CanvasTarget::rounded_rect(Vec2 centre, Vec2 size, float radius, Color color) {
  m_painter->rounded_rect(centre, size, radius, color);
}

void CanvasTarget::circle(Vec2 centre, float radius, Color color) {
  m_painter->circle(centre, radius, color);
}

void CanvasTarget::polygon(std::span<const Vec2> points, Color color) {
  m_painter->polygon(points, color);
}

void CanvasTarget::text(const Text& label, Vec2 anchor, float scale) {
  if (label.text.empty() || label.color.a == 0 || !m_text->available()) return;
  // Glyphs are rasterised at the size they show at on the output, and copied there 1:1.
  const float output_scale = m_painter->view_scale();
  // A 24-unit font at scale 1 and view scale 1.5 is rasterised at 36; anything that rounds below 1
  // is skipped.
  const int size = static_cast<int>(std::lround(label.font_size * scale * output_scale));
  if (size < 1) return;
  const int wrap = label.align == TextAlign::Left    ? TTF_WRAPPED_ALIGN_LEFT
                   : label.align == TextAlign::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                     : TTF_WRAPPED_ALIGN_CENTER;
  // In canvas pixels; the painter puts the corner on a whole output pixel, which keeps glyphs
  // crisp.
  auto place = [&](const TextCache::Rendered& r, float dx, float dy) {
    // The texture is measured in output pixels, so dividing by the scale gives its canvas size:
    // 300 wide at 1.5 covers 200.
    const float width = static_cast<float>(r.width) / output_scale;
    const float height = static_cast<float>(r.height) / output_scale;
    float x = anchor.x;
    if (label.align == TextAlign::Center) x -= width / 2;
    if (label.align == TextAlign::Right) x -= width;
    return SDL_FRect{x + dx, anchor.y - height / 2 + dy, width, height};
  };
  if (label.shadow.a > 0) {
    const auto* shadow = m_text->get(label.text, size, label.shadow, label.bold, wrap);
    if (shadow) {
      // The shadow falls a sixteenth of the glyph size away, in whole output pixels and at least
      // one: size 40 gives 2.5, rounded to 3, then divided back into canvas pixels.
      const float d = std::max(1.0f, std::round(static_cast<float>(size) / 16)) / output_scale;
      // The shadow fades with its label: alphas of 128 and 128 give 64. The alpha stays on the
      // cached texture, so it is set again before every draw.
      SDL_SetTextureAlphaMod(shadow->texture,
                             static_cast<uint8_t>(label.shadow.a * label.color.a / 255));
      m_painter->texture(shadow->texture, place(*shadow, d, d));
    }
  }
  const auto* rendered = m_text->get(label.text, size, label.color, label.bold, wrap);
  if (!rendered) return;
  SDL_SetTextureAlphaMod(rendered->texture, label.color.a);
  m_painter->texture(rendered->texture, place(*rendered, 0, 0));
  // Counts labels whose own texture was queued; a shadow adds nothing.
  ++*m_labels_drawn;
}

}  // namespace eng
