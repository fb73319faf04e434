#include "app/present_pacer.hpp"

#include <algorithm>

namespace nestward::app {

double PresentPacer::needed() const {
  std::array<double, kRecentFrames> sorted = m_recent;
  const auto end = sorted.begin() + static_cast<std::ptrdiff_t>(m_count);
  const auto middle = sorted.begin() + static_cast<std::ptrdiff_t>(m_count / 2);
  std::nth_element(sorted.begin(), middle, end);
  const double slowest = *std::max_element(middle, end);
  return std::min(slowest + kMargin, *middle + kMostAboveTypical);
}

double PresentPacer::hold(double ready_seconds) {
  const double show_at = std::min(m_show_at, kMostHeldSeconds);
  // A frame later than any hold is a stall (the run's first frames, the machine pausing the
  // game), not a spell of slow frames: it would only hold the next frames to the limit.
  if (ready_seconds <= kMostHeldSeconds) {
    m_recent[m_next] = ready_seconds;
    m_next = (m_next + 1) % kRecentFrames;
    m_count = std::min(m_count + 1, kRecentFrames);
  }
  if (m_count > 0) m_show_at = std::max(needed(), m_show_at - kSinkPerFrame);
  return std::max(0.0, show_at - ready_seconds);
}

}  // namespace nestward::app
