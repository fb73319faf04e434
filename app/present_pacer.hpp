#pragma once

#include <array>
#include <cstddef>

namespace nestward::app {

// Where the display does not wait for its refresh (the window surface), a frame is shown the
// moment it is drawn, so a frame that takes longer to draw than the one before comes late and the
// next one early: the motion judders though no step was missed. The pacer holds each drawn frame
// until a steady time after its logic step was due, so frames are shown an even 1/60 s apart.
//
// That time rises at once to the slowest recent frame: a level's slow frames come in spells (a
// busy stretch of the level, the machine's busier seconds), and a time set by all but the few
// slowest recent frames let about one frame in a hundred come late. Every millisecond held is a
// millisecond between the player's tap and its egg on screen, though, so the time follows only
// the last `kRecentFrames` frames (after a spell it sinks back within about a second), and it is
// never more than `kMostAboveTypical` past the recent frames' median: on a busy machine, where
// the slowest frames are far slower than the typical one, an answer to the tap in time wins over
// an even pace, and the slowest frames are shown when they are ready.
class PresentPacer {
 public:
  // Longer than this a frame is not held: the picture would lag the play too far.
  static constexpr double kMostHeldSeconds = 0.012;
  // The frames whose ready times set the hold: 0.75 s of them.
  static constexpr std::size_t kRecentFrames = 45;
  // How far past the recent frames' median ready time frames may be held: with frames ready at
  // their median, a tap waits about this much longer for its egg than with no hold at all.
  static constexpr double kMostAboveTypical = 0.0012;
  // How much earlier frames may be shown each frame once the recent ones need less: 0.2 ms,
  // which no interval notices (its budget is 17.5 ms against the 16.7 ms step), so 6 ms of hold
  // are let go in half a second.
  static constexpr double kSinkPerFrame = 0.0002;

  // `ready_seconds`: how long after its logic step was due this frame was drawn. Returns how
  // long to hold it before showing it.
  double hold(double ready_seconds);

 private:
  static constexpr double kMargin = 0.0004;

  // The time the recent frames need: their slowest plus the margin, within the most held past
  // their median.
  double needed() const;

  std::array<double, kRecentFrames> m_recent{};  // ready times, a ring of the last frames
  std::size_t m_count = 0;                       // how many of them are filled
  std::size_t m_next = 0;
  double m_show_at = 0;  // seconds after the step was due; the first frame is shown at once
};

}  // namespace nestward::app
