#include "app/script_feed.hpp"

namespace nestward::app {

void ScriptFeed::feed(int64_t frame, eng::PointerInput& pointer) {
  while (m_next < m_events.size() && m_events[m_next].frame <= frame) {
    const auto& event = m_events[m_next++];
    switch (event.action) {
      case eng::ScriptAction::Tap:
        pointer.tap_away();
        break;
      case eng::ScriptAction::Press:
        pointer.press_control(event.control, event.line);
        break;
      case eng::ScriptAction::Down:
        pointer.down_control(event.control, event.line);
        break;
    }
  }
}

}  // namespace nestward::app
