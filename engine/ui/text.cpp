/*
 * Hands the label to the target; fabs keeps a negative height scale from reaching the font.
 */
#include "engine/ui/text.hpp"

#include <cmath>

#include "engine/core/game_object.hpp"
#include "engine/ui/draw_target.hpp"

namespace eng {

void Text::draw(DrawTarget& target, const DrawPlace& place) const {
  target.text(*this, place.at, std::fabs(object().scale().y));
}

}  // namespace eng
