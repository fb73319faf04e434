#pragma once

#include <array>
#include <cstddef>

namespace nestward::app {

// Where the display does not wait for its refresh (the window surface), a frame is shown the
// moment it is drawn, so a frame that takes longer to draw than the one before comes late and the
// next one early: the motion judders though no step was missed. The pacer holds each drawn frame
// until a steady time after its logic step was due, so frames are shown an even 1/60 s apart.
//
// That time rises at once to the slowest frame seen: a level's slow frames come in spells (a busy
// stretch of the level, the machine's busier seconds), and a time set by all but the few slowest
// recent frames let about one frame in a hundred come late. It follows only the recent frames,
// though: once a spell is over it sinks back to what the last `kRecentFrames` need within about a
// second, because every millisecond of hold is a millisecond between the player's tap and the egg
// on screen.
class PresentPacer {
 public:
  // Longer than this a frame is not held: the picture would lag the play too far.
  static constexpr double kMostHeldSeconds = 0.012;
  // The frames whose ready times set the hold: 0.75 s of them.
  static constexpr std::size_t kRecentFrames = 45;
  // How much earlier frames may be shown each frame once the recent ones need less: 0.2 ms,
  // which no interval notices (its budget is 17.5 ms against the 16.7 ms step), so 6 ms of hold
  // are let go in half a second.
  static constexpr double kSinkPerFrame = 0.0002;

  // `ready_seconds`: how long after its logic step was due this frame was drawn. Returns how
  // long to hold it before showing it.
  double hold(double ready_seconds);

 private:
  static constexpr double kMargin = 0.0004;

  // The slowest of the recent frames' ready times that set a hold (ring buffer).
  double slowest_recent() const;

  std::array<double, kRecentFrames> m_recent{};
  std::size_t m_next = 0;
  double m_show_at = 0;  // seconds after the step was due; the first frame is shown at once
};

}  // namespace nestward::app
