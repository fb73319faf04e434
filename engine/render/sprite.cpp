/*
 * Paints one picture where its object stands and reports its sort order and reach; with no drawing
 * set it paints nothing and has no world order.
 */
#include "engine/render/sprite.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.hpp"
#include "engine/ui/draw_target.hpp"

namespace eng {

void Sprite::draw(DrawTarget& target, const DrawPlace& place) const {
  if (!drawing) return;
  target.fill(drawing, place.placed(object(), flip_x), tint, place.in_world);
}

std::optional<WorldOrder> Sprite::world_order() const {
  if (!drawing) return std::nullopt;
  return WorldOrder{layer, order};
}

float Sprite::world_reach(DrawTarget& target) const {
  const Vec2 s = object().scale();
  // The absolute value lets a mirroring scale count: (-2, 1) doubles the radius.
  return target.radius(drawing) * std::max(std::fabs(s.x), std::fabs(s.y));
}

}  // namespace eng
