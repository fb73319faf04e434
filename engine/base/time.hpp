#pragma once

#include <cmath>
#include <cstdint>

namespace eng {

// The logic runs at a fixed step so physics and the game's formulas are deterministic.
inline constexpr int kFramesPerSecond = 60;
inline constexpr float kFrameTime = 1.0f / kFramesPerSecond;

// Delays are scheduled in whole frames: 0.3 s is 18 frames, 1.5 s is 90.
inline int64_t seconds_to_frames(float seconds) {
  if (!(seconds > 0.0f)) return 0;
  return static_cast<int64_t>(std::llround(static_cast<double>(seconds) * kFramesPerSecond));
}

}  // namespace eng
