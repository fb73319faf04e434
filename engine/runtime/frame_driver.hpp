#pragma once

#include <cstdint>
#include <functional>
#include <optional>

#include "engine/runtime/frame_clock.hpp"
#include "engine/ui/pause_card.hpp"

namespace eng {

class Engine;
class Scene;

// The runtime's frame as one call that any driver makes once per display frame: the desktop
// loop, the headless runner, a browser's animation callback. It never blocks and never waits on
// events, so a driver that owns the main loop (a browser does) can call it as it likes.
class FrameDriver {
 public:
  explicit FrameDriver(Engine& engine) : m_engine(engine) {}

  // Before each logic frame (a script feeds that frame's input here).
  std::function<void()> before_logic_frame;
  // After each logic frame that ran (a held, paused one is not run).
  std::function<void()> after_logic_frame;
  // After the logic frames, with the scene to show (draw it, present it).
  std::function<void(const Scene&)> draw;
  // The run ends once this many logic frames have run, counting the steps a pause held (and at a
  // quit request).
  std::optional<int64_t> frame_limit;

  // Runs the logic frames due by `now_seconds`, then draws when any ran (or nothing was drawn
  // yet): the same picture again would cost a whole draw for nothing. True when it drew. The first
  // call only starts the clock. A headless run that goes as fast as the machine allows passes a
  // made-up time one logic frame further each call.
  bool step(double now_seconds);
  // How long a driver that sleeps between steps may wait for the next logic frame.
  double seconds_to_next(double now_seconds) const { return m_clock.seconds_to_next(now_seconds); }
  // While set, the logic frames step this engine instead and its scene is drawn: another game
  // shown in this one's place (a replay), while this one waits just as it was. Null ends it.
  void set_stand_in(Engine* engine) {
    m_stand_in = engine;
    m_drawn = false;
  }
  bool has_stand_in() const { return m_stand_in != nullptr; }
  // A pause: the time until the next step is not owed.
  void hold() { m_clock.restart(); }
  bool finished() const;

 private:
  // True when a frame ran (a paused engine holds instead).
  bool logic_frame();

  Engine& m_engine;
  Engine* m_stand_in = nullptr;
  FrameClock m_clock;
  bool m_drawn = false;
  bool m_drawn_paused = false;
  std::optional<PauseSwitchLook> m_drawn_switch;
  int64_t m_held_steps = 0;
};

}  // namespace eng
