#pragma once

#include "engine/base/color.hpp"
#include "engine/base/drawing.hpp"
#include "engine/ui/visual.hpp"

namespace eng {

// A UI picture that the game swaps. The drawing is in canvas pixels around the object's centre.
class Image : public Visual {
 public:
  Image() = default;
  explicit Image(DrawingRef picture) : picture(std::move(picture)) {}
  DrawingRef picture;
  Color tint{255, 255, 255, 255};
  bool wants_frame() const override { return false; }
  void draw(DrawTarget& target, const DrawPlace& place) const override;
};

}  // namespace eng
