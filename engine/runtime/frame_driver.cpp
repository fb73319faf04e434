#include "engine/runtime/frame_driver.hpp"

#include "engine/core/engine.hpp"

namespace eng {

bool FrameDriver::finished() const {
  return m_engine.quit_requested() || (frame_limit && m_engine.frame() >= *frame_limit);
}

void FrameDriver::logic_frame() {
  if (before_logic_frame) before_logic_frame();
  m_engine.step_frame();
}

bool FrameDriver::step(double now_seconds) {
  bool stepped = false;
  for (int due = m_clock.frames_due(now_seconds); due > 0 && !finished(); --due) {
    logic_frame();
    stepped = true;
  }
  if ((!stepped && m_drawn) || !draw || !m_engine.active_scene()) return false;
  draw(*m_engine.active_scene());
  m_drawn = true;
  return true;
}

}  // namespace eng
