#include "app/present_pacer.hpp"

#include <algorithm>

namespace nestward::app {

double PresentPacer::hold(double ready_seconds) {
  const double show_at = std::min(m_show_at, kMostHeldSeconds);
  m_show_at -= kSinkPerFrame;
  // A frame later than any hold is a stall (the run's first frames, the machine pausing the
  // game), not a spell of slow frames: it would only hold the next seconds' frames to the limit.
  if (ready_seconds <= kMostHeldSeconds) m_show_at = std::max(m_show_at, ready_seconds + kMargin);
  return std::max(0.0, show_at - ready_seconds);
}

}  // namespace nestward::app
