#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "engine/core/component.hpp"

namespace eng {

// A motion on its own clock: while switched on it calls its step every frame with the seconds
// since it was switched on. This is what the game's animation controllers are (switched on and
// off, an integer parameter set by name): setting a parameter restarts the clock, so "set shake
// to 1" replays a shake each time. A step only moves and tints what it animates; a rule of the
// game belongs in a component of its own.
class FrameMotion : public Component {
 public:
  using Step = std::function<void(FrameMotion&, float seconds_since_start)>;
  FrameMotion() = default;
  explicit FrameMotion(Step step, bool starts_enabled = true) : step(std::move(step)) {
    set_enabled(starts_enabled);
  }

  Step step;

  void set_integer(std::string_view name, int value);
  int get_integer(std::string_view name) const;
  float elapsed() const { return m_elapsed; }

  void on_frame() override;

 protected:
  void on_enabled_changed() override;

 private:
  std::map<std::string, int, std::less<>> m_integers;
  float m_elapsed = 0.0f;
};

}  // namespace eng
