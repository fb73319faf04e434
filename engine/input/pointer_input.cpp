/*
 * Turns script events into queued pointer events. play picks the helper for the action, the
 * helpers append to m_queued in order, and take_events hands the whole queue over; a back request
 * goes round the queue through queue_back.
 */
#include "engine/input/pointer_input.hpp"

namespace eng {

void PointerInput::tap_away() {
  PointerEvent press{PointerEvent::Kind::Press, {}, {}, true};
  PointerEvent release{PointerEvent::Kind::Release, {}, {}, true};
  queue(press);
  queue(release);
}

void PointerInput::press_control(const std::string& name, int script_line) {
  queue(PointerEvent{PointerEvent::Kind::Press, {}, name, false, script_line});
  queue(PointerEvent{PointerEvent::Kind::Release, {}, name, false, script_line});
}

// Queues no release, so the pointer stays down after this event.
void PointerInput::down_control(const std::string& name, int script_line) {
  queue(PointerEvent{PointerEvent::Kind::Press, {}, name, false, script_line});
}

void PointerInput::play(const ScriptEvent& event) {
  switch (event.action) {
    case ScriptAction::Tap:
      tap_away();
      break;
    case ScriptAction::Press:
      press_control(event.control, event.line);
      break;
    case ScriptAction::Down:
      down_control(event.control, event.line);
      break;
    case ScriptAction::Back:
      queue_back();
      break;
  }
}

// The swap leaves m_queued empty, so an event is handed out once.
std::vector<PointerEvent> PointerInput::take_events() {
  std::vector<PointerEvent> events;
  events.swap(m_queued);
  return events;
}

}  // namespace eng
