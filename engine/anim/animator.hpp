#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "engine/core/component.hpp"

namespace eng {

// An animation controller: while switched on it runs its motion every frame. Setting an integer
// parameter restarts the motion's clock, so "set shake to 1" replays a shake each time.
class Animator : public Component {
 public:
  using Motion = std::function<void(Animator&, float seconds_since_start)>;
  Animator() = default;
  explicit Animator(Motion motion, bool starts_enabled = true) : motion(std::move(motion)) {
    set_enabled(starts_enabled);
  }

  Motion motion;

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
