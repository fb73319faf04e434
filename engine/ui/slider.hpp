#pragma once

#include <algorithm>

#include "engine/base/color.hpp"
#include "engine/ui/visual.hpp"

namespace eng {

// A bar filled from the left by the value's fraction of its range, the size of its UiRect.
class Slider : public Visual {
 public:
  Slider() = default;
  Slider(float min_value, float max_value) : min_value(min_value), max_value(max_value) {}
  float min_value = 0.0f;
  float max_value = 1.0f;
  Color back_color{30, 30, 40, 160};
  Color fill_color{250, 200, 60, 255};
  float value() const { return m_value; }
  void set_value(float v) { m_value = std::clamp(v, min_value, max_value); }
  float fraction() const {
    return max_value > min_value ? (m_value - min_value) / (max_value - min_value) : 0.0f;
  }
  bool wants_frame() const override { return false; }
  void draw(DrawTarget& target, const DrawPlace& place) const override;

 private:
  float m_value = 0.0f;
};

}  // namespace eng
