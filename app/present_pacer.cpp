#include "app/present_pacer.hpp"

#include <algorithm>

namespace nestward::app {

double PresentPacer::slowest_recent() const {
  return *std::max_element(m_recent.begin(), m_recent.end());
}

double PresentPacer::hold(double ready_seconds) {
  const double show_at = std::min(m_show_at, kMostHeldSeconds);
  // A frame later than any hold is a stall (the run's first frames, the machine pausing the
  // game), not a spell of slow frames: it would only hold the next frames to the limit.
  if (ready_seconds <= kMostHeldSeconds) {
    m_recent[m_next] = ready_seconds;
    m_next = (m_next + 1) % kRecentFrames;
  }
  const double needed = slowest_recent() + kMargin;
  m_show_at = std::max(needed, m_show_at - kSinkPerFrame);
  return std::max(0.0, show_at - ready_seconds);
}

}  // namespace nestward::app
