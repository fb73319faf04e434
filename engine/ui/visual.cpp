#include "engine/ui/visual.hpp"

#include "engine/core/game_object.hpp"

namespace eng {

// Scale, then turn (counter-clockwise on screen), then move. A y-down space turns the other way in
// numbers to look the same on screen.
Affine DrawPlace::placed(const GameObject& object, bool flip_x) const {
  const Vec2 s = object.scale();
  const float rotation = in_world ? object.rotation() : -object.rotation();
  Affine xf = Affine::translate(at);
  if (rotation != 0.0f) xf = xf * Affine::rotate(rotation);
  xf = xf * Affine::scale(flip_x ? -s.x : s.x, s.y);
  return in_world ? world_to_canvas * xf : xf;
}

Affine DrawPlace::anchored_y_up() const {
  return in_world ? world_to_canvas * Affine::translate(at) : Affine{1, 0, 0, -1, at.x, at.y};
}

}  // namespace eng
