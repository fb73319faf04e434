/*
 * Decides, for each input event that reaches a held game, whether the card's one setting uses it
 * up. A gesture is spread over two events: its press sets a finger or key flag, and its release
 * reads and clears that flag, so both must pass through take(). The setting's value is not kept
 * here but asked of m_is_on whenever it is flipped or drawn.
 */
#include "engine/runtime/pause_switch.hpp"

#include <utility>

namespace eng {

PauseSwitch::PauseSwitch(std::string name, std::string label, std::function<bool()> is_on,
                         std::function<void(bool)> set)
    : m_name(std::move(name)),
      m_label(std::move(label)),
      m_is_on(std::move(is_on)),
      m_set(std::move(set)) {}

void PauseSwitch::flip() {
  m_set(!m_is_on());
}

bool PauseSwitch::take(const PointerEvent& event) {
  using Kind = PointerEvent::Kind;
  if (event.kind == Kind::Focus) {
    m_focused = true;  // the only control on the card: every move lands on it
    return true;
  }
  const bool release = event.kind == Kind::Release;
  if (!event.control.empty()) {
    if (event.control != m_name) return false;
    if (release) flip();
    return true;
  }
  if (event.key != FocusKey::None) {
    if (release) {
      // Both are cleared at once. With neither set, as for a key held since before the pause, the
      // release is not taken and Engine::hold_paused resumes.
      const bool flips = std::exchange(m_key_on, false);
      const bool rang = std::exchange(m_key_rang, false);
      if (flips) flip();
      return flips || rang;
    }
    const bool presses_ringed = event.key == FocusKey::Press || event.key == FocusKey::PressOrTap;
    if (presses_ringed && m_focused) {
      m_key_on = true;
      return true;
    }
    if (event.key == FocusKey::Press) {
      m_focused = true;
      m_key_rang = true;
      return true;
    }
    return false;  // a tap: its release plays on
  }
  const bool on_it = !event.away && pause_card::on_switch(event.position);
  if (!release) {
    m_finger_on = on_it;
    return on_it;
  }
  // A press that began on the switch is the switch's, wherever it lifts.
  const bool was_on = std::exchange(m_finger_on, false);
  // Lifting elsewhere flips nothing.
  if (was_on && on_it) flip();
  return was_on;
}

void PauseSwitch::forget() {
  m_finger_on = m_key_on = m_key_rang = m_focused = false;
}

PauseSwitchLook PauseSwitch::look() const {
  return PauseSwitchLook{m_label, m_is_on(), m_focused};
}

}  // namespace eng
