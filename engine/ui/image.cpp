/*
 * Draws the picture with its object's scale, turn and position, or nothing without one.
 */
#include "engine/ui/image.hpp"

#include "engine/ui/draw_target.hpp"

namespace eng {

void Image::draw(DrawTarget& target, const DrawPlace& place) const {
  if (!picture) return;
  target.fill(picture, place.placed(object(), false), tint, place.in_world);
}

}  // namespace eng
