#pragma once

#include "engine/base/math.hpp"
#include "engine/core/component.hpp"
#include "engine/core/game_object.hpp"

namespace eng {

// The size of a UI element; its centre is its object's position in canvas pixels.
class UiRect : public Component {
 public:
  UiRect() = default;
  UiRect(float width, float height) : width(width), height(height) {}
  float width = 100.0f;
  float height = 40.0f;
  // A shown element that blocks the pointer hides the controls drawn under it (a dialog's card).
  bool blocks_pointer = false;
  // The keys' focus is on this control: the renderer rings it.
  bool focused = false;
  bool wants_frame() const override { return false; }
  bool contains(Vec2 point) const {
    const Vec3 c = object().position();
    return point.x >= c.x - width / 2 && point.x <= c.x + width / 2 &&
           point.y >= c.y - height / 2 && point.y <= c.y + height / 2;
  }
};

}  // namespace eng
