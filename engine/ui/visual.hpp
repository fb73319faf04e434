#pragma once

#include <optional>

#include "engine/base/affine.hpp"
#include "engine/base/math.hpp"
#include "engine/core/component.hpp"

namespace eng {

class DrawTarget;
class GameObject;

// Where a visual draws this frame: in the world (metres, y up, through the camera) or under a
// canvas (pixels, y down), at its object's position.
struct DrawPlace {
  bool in_world = false;
  Affine world_to_canvas;  // the camera's map; used in the world only
  Vec2 at;                 // the object's position in its space, moved as its parents move it
  float px_per_unit = 1.0f;

  // The object's scale, turn and position, onto the canvas.
  Affine placed(const GameObject& object, bool flip_x) const;
  // The object's position alone, y up whichever space it is in.
  Affine anchored_y_up() const;
};

// Where a visual drawn in the world comes: by layer, then order, then authoring order.
struct WorldOrder {
  int layer = 0;
  int order = 0;
};

// A component that draws itself. Under a canvas every visual draws in its object's turn, depth
// first; in the world only those with a world order draw, sorted by it. A new kind of visual needs
// nothing more than this.
class Visual : public Component {
 public:
  virtual void draw(DrawTarget& target, const DrawPlace& place) const = 0;
  // Most visuals draw nothing while switched off; a control shows itself greyed instead.
  virtual bool drawn_while_off() const { return false; }
  // How far its object's children move on the canvas (a pressed button sinks them with it).
  virtual Vec2 children_offset() const { return {}; }
  // None: the visual draws only under a canvas.
  virtual std::optional<WorldOrder> world_order() const { return std::nullopt; }
  // How far from its object it reaches in world units, so it is skipped when wholly off screen.
  virtual float world_reach(DrawTarget& /*target*/) const { return 0.0f; }
};

}  // namespace eng
