#pragma once

#include "engine/base/color.hpp"
#include "engine/base/drawing.hpp"
#include "engine/ui/visual.hpp"

namespace eng {

// A world picture in metres (y up) around its object's position, turned by the object's rotation
// and stretched by its scale. Sprites draw in (layer, order, authoring order). Under a Canvas a
// sprite draws like an Image: canvas pixels, y down.
class Sprite : public Visual {
 public:
  Sprite() = default;
  explicit Sprite(DrawingRef drawing, int layer = 0) : drawing(std::move(drawing)), layer(layer) {}
  DrawingRef drawing;
  int layer = 0;
  int order = 0;
  Color tint{255, 255, 255, 255};
  bool flip_x = false;
  bool wants_frame() const override { return false; }

  void draw(DrawTarget& target, const DrawPlace& place) const override;
  std::optional<WorldOrder> world_order() const override;
  float world_reach(DrawTarget& target) const override;
};

}  // namespace eng
