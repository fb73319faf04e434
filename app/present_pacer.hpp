#pragma once

namespace nestward::app {

// Where the display does not wait for its refresh (the window surface), a frame is shown the
// moment it is drawn, so a frame that takes longer to draw than the one before comes late and the
// next one early: the motion judders though no step was missed. The pacer holds each drawn frame
// until a steady time after its logic step was due, so frames are shown an even 1/60 s apart.
//
// That time rises at once to the slowest frame seen and sinks back only slowly: a level's slow
// frames come in spells (a busy stretch of the level, the machine's busier seconds), and a time
// set by all but the few slowest recent frames still let about one frame in a hundred come late.
class PresentPacer {
 public:
  // Longer than this a frame is not held: the picture would lag the play too far.
  static constexpr double kMostHeldSeconds = 0.012;
  // How much earlier frames may be shown each frame while they are all ready in time: 0.3 ms a
  // second, so a spell of slow frames holds the next seconds' frames too.
  static constexpr double kSinkPerFrame = 0.000005;

  // `ready_seconds`: how long after its logic step was due this frame was drawn. Returns how
  // long to hold it before showing it.
  double hold(double ready_seconds);

 private:
  static constexpr double kMargin = 0.0004;

  double m_show_at = 0;  // seconds after the step was due; the first frame is shown at once
};

}  // namespace nestward::app
