#pragma once

#include <string>

#include "engine/base/color.hpp"
#include "engine/ui/visual.hpp"

namespace eng {

enum class TextAlign { Left, Center, Right };

// A label anchored at its object: its left end (Left), its middle (Center) or its right end
// (Right), centred vertically, its font scaled by the object's height scale.
class Text : public Visual {
 public:
  Text() = default;
  explicit Text(std::string text, float font_size = 32.0f, Color color = {255, 255, 255, 255})
      : text(std::move(text)), font_size(font_size), color(color) {}
  std::string text;
  float font_size = 32.0f;
  Color color{255, 255, 255, 255};
  TextAlign align = TextAlign::Center;
  bool bold = false;
  Color shadow{0, 0, 0, 0};  // alpha 0: no drop shadow
  bool wants_frame() const override { return false; }
  void draw(DrawTarget& target, const DrawPlace& place) const override;
};

}  // namespace eng
