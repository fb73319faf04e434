#pragma once

#include <cmath>
#include <cstdint>
#include <numbers>

#include "engine/base/color.hpp"
#include "engine/base/time.hpp"
#include "engine/core/component.hpp"

namespace eng {

// Washes the whole screen in a colour, over the world and under the UI, while its object is shown.
// With a pulse the alpha swings between `color.a` and `color.a * (1 - pulse_depth)`.
class ScreenTint : public Component {
 public:
  ScreenTint() = default;
  explicit ScreenTint(Color color, float pulse_seconds = 0.0f)
      : color(color), pulse_seconds(pulse_seconds) {}
  Color color{0, 0, 0, 96};
  float pulse_seconds = 0.0f;  // period of one swing; 0: steady
  float pulse_depth = 0.5f;

  // Alpha at an engine frame: frames, not wall time, so screenshots replay exactly.
  uint8_t alpha_at(int64_t frame) const {
    if (!(pulse_seconds > 0.0f)) return color.a;
    const double t = static_cast<double>(frame) * kFrameTime / pulse_seconds;
    const double wave = 0.5 + 0.5 * std::cos(2.0 * std::numbers::pi * t);  // 1 at the start
    const double depth = std::fmin(std::fmax(pulse_depth, 0.0f), 1.0f);
    return static_cast<uint8_t>(std::lround(color.a * (1.0 - depth * (1.0 - wave))));
  }
  bool wants_frame() const override { return false; }
};

}  // namespace eng
