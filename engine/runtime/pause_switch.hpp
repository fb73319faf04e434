#pragma once

#include <functional>
#include <string>

#include "engine/input/pointer_input.hpp"
#include "engine/ui/pause_card.hpp"

namespace eng {

// A setting the player can flip on the pause card without ending the pause. Every other release
// still plays on. A finger flips it by pressing and lifting on it, as a button; Tab or an arrow
// rings it and Return or the pad's south button then flips it (Return with no ring only rings
// it, as everywhere); a script presses it by its name.
class PauseSwitch {
 public:
  PauseSwitch(std::string name, std::string label, std::function<bool()> is_on,
              std::function<void(bool)> set);

  const std::string& name() const { return m_name; }
  // One event that reached the held game. True when the switch took it: it then neither ends the
  // pause nor reaches the game.
  bool take(const PointerEvent& event);
  // The pause ended: no ring, no press half made.
  void forget();
  PauseSwitchLook look() const;

 private:
  void flip();

  std::string m_name;
  std::string m_label;
  std::function<bool()> m_is_on;
  std::function<void(bool)> m_set;
  bool m_finger_on = false;  // a finger went down on it and has not lifted
  bool m_key_on = false;     // a key went down on it
  bool m_key_rang = false;   // a key's press only rang it; its release does nothing
  bool m_focused = false;
};

}  // namespace eng
