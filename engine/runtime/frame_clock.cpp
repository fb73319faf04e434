#include "engine/runtime/frame_clock.hpp"

#include <algorithm>
#include <cmath>

#include "engine/base/time.hpp"

namespace eng {

int FrameClock::frames_due(double now_seconds) {
  if (!m_started) {
    m_started = true;
    m_origin = now_seconds;
    m_counted = 0;
    return 0;
  }
  // Counting from a fixed origin, not adding up intervals, so rounding never loses a frame: at
  // 60 Hz every call gets exactly one. The small slack absorbs timestamps a hair early.
  const double elapsed_frames = (now_seconds - m_origin) * kFramesPerSecond;
  int64_t due = static_cast<int64_t>(std::floor(elapsed_frames + 1e-6)) - m_counted;
  if (due <= 0) return 0;  // not yet, or the clock stepped back
  if (due > kMostFramesAtOnce) {
    due = kMostFramesAtOnce;
    m_origin = now_seconds - static_cast<double>(m_counted + due) / kFramesPerSecond;
  }
  m_counted += due;
  return static_cast<int>(due);
}

double FrameClock::seconds_to_next(double now_seconds) const {
  if (!m_started) return 0.0;
  const double next = m_origin + static_cast<double>(m_counted + 1) / kFramesPerSecond;
  return std::max(0.0, next - now_seconds);
}

}  // namespace eng
