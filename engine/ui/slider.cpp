/*
 * Draws a track and, over it, a bar as wide as the value's fraction.
 */
#include "engine/ui/slider.hpp"

#include "engine/core/game_object.hpp"
#include "engine/ui/draw_target.hpp"
#include "engine/ui/ui_rect.hpp"

namespace eng {

void Slider::draw(DrawTarget& target, const DrawPlace& place) const {
  const auto* rect = object().get<UiRect>();
  if (!rect) return;
  const Vec2 at = place.at;
  const float radius = std::min(rect->width, rect->height) / 2;
  target.rounded_rect(at, {rect->width, rect->height}, radius, back_color);
  const float fill = std::clamp(fraction(), 0.0f, 1.0f) * rect->width;
  if (fill > 0.0f) {
    // At width 200 and fraction 0.25 the bar is 50 wide, centred 75 left of the middle, so both
    // left ends meet.
    const float left = at.x - rect->width / 2;
    target.rounded_rect({left + fill / 2, at.y}, {fill, rect->height}, radius, fill_color);
  }
}

}  // namespace eng
