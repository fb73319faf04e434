#pragma once

#include <string>

#include "engine/core/component.hpp"
#include "engine/base/color.hpp"

namespace eng {

enum class TextAlign { Left, Center, Right };

class Text : public Component {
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
};

}  // namespace eng
