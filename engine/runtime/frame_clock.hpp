#pragma once

#include <cstdint>

namespace eng {

// Turns a driver's timestamps (a desktop loop, a browser's animation callback, a headless count)
// into whole logic frames at the fixed 60 Hz, whatever rate the driver runs at.
class FrameClock {
 public:
  // After a stall the game skips ahead rather than racing through a burst of catch-up frames.
  static constexpr int kMostFramesAtOnce = 15;

  // The logic frames due at `now_seconds` (any origin, never run twice). The first call after
  // construction or restart() only starts the clock.
  int frames_due(double now_seconds);
  // How long from `now_seconds` until the next frame is due (0 when one is due or not started).
  double seconds_to_next(double now_seconds) const;
  // Time until the next call is not owed: after a pause the game goes on where it stopped.
  void restart() { m_started = false; }

 private:
  bool m_started = false;
  double m_origin = 0.0;  // seconds at which frame 0 of this run of the clock was due
  int64_t m_counted = 0;  // frames handed out since the origin
};

}  // namespace eng
