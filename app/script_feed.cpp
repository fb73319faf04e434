/*
 * Plays each scripted event once its frame is reached, late ones too, in list order.
 */
#include "app/script_feed.hpp"

namespace nestward::app {

void ScriptFeed::feed(int64_t frame, eng::PointerInput& pointer) {
  while (m_next < m_events.size() && m_events[m_next].frame <= frame) {
    pointer.play(m_events[m_next++]);
  }
}

}  // namespace nestward::app
