#pragma once

#include <array>
#include <cstddef>

namespace nestward::app {

// Where the display does not wait for its refresh (the window surface), a frame is shown the
// moment it is drawn, so a frame that takes longer to draw than the one before comes late and the
// next one early: the motion judders though no step was missed. The pacer holds each drawn frame
// until a steady time after its logic step was due, long enough for nearly every recent frame to
// have been ready, so frames are shown an even 1/60 s apart.
class PresentPacer {
 public:
  // Longer than this a frame is not held: the picture would lag the play too far.
  static constexpr double kMostHeldSeconds = 0.012;

  // `ready_seconds`: how long after its logic step was due this frame was drawn. Returns how
  // long to hold it before showing it.
  double hold(double ready_seconds);

 private:
  static constexpr size_t kRecent = 64;
  // The recent frame readiest but for this many slower ones sets the time: a lone stall does not
  // hold every frame after it.
  static constexpr size_t kSlowerIgnored = 3;
  static constexpr double kMargin = 0.0004;

  std::array<double, kRecent> m_recent{};
  size_t m_next = 0;
  size_t m_count = 0;
};

}  // namespace nestward::app
