#pragma once

#include <algorithm>

#include "engine/core/component.hpp"
#include "engine/base/color.hpp"

namespace eng {

class Slider : public Component {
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

 private:
  float m_value = 0.0f;
};

}  // namespace eng
