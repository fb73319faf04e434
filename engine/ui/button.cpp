/*
 * Draws a button's face and icon in a disabled, pressed or normal look, and gives its children the
 * same 2 px sink so they move with it.
 */
#include "engine/ui/button.hpp"

#include "engine/ui/draw_target.hpp"
#include "engine/ui/ui_rect.hpp"

namespace eng {

namespace {

constexpr Color kDisabledIconTint{150, 150, 150, 170};
constexpr float kPressedSink = 2.0f;

}  // namespace

bool Button::looks_pressed() const {
  return enabled() && accepts_pointer() && pressed();
}

Vec2 Button::children_offset() const {
  return {0.0f, looks_pressed() ? kPressedSink : 0.0f};
}

void Button::draw(DrawTarget& target, const DrawPlace& place) const {
  const bool disabled = !enabled() || !accepts_pointer();
  const bool sunk = looks_pressed();
  DrawPlace face = place;
  // Only a copy of the place moves, so the object's position, which UiRect::contains tests, stays
  // put.
  face.at.y += sunk ? kPressedSink : 0.0f;
  if (const auto* rect = object().get<UiRect>()) {
    const Color fill = disabled ? disabled_color : sunk ? pressed_color : color;
    target.rounded_rect(face.at, {rect->width, rect->height}, corner_radius, fill);
  }
  if (icon)
    target.fill(icon, face.placed(object(), false), disabled ? kDisabledIconTint : Color{},
                place.in_world);
}

}  // namespace eng
