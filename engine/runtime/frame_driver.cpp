#include "engine/runtime/frame_driver.hpp"

#include "engine/runtime/engine.hpp"

namespace eng {

bool FrameDriver::finished() const {
  return m_engine.quit_requested() ||
         (frame_limit && m_engine.frame() + m_held_steps >= *frame_limit);
}

void FrameDriver::logic_frame() {
  if (before_logic_frame) before_logic_frame();
  const int64_t before = m_engine.frame();
  m_engine.step_frame();
  if (m_engine.frame() == before) {
    ++m_held_steps;
  } else if (after_logic_frame) {
    after_logic_frame();
  }
}

bool FrameDriver::step(double now_seconds) {
  const int64_t frame_before = m_engine.frame();
  for (int due = m_clock.frames_due(now_seconds); due > 0 && !finished(); --due) logic_frame();
  // A paused step runs no logic frame: the picture changes only when play moved, the pause came
  // or went, or the card's switch was flipped or rung.
  auto card_switch = m_engine.pause_switch_look();
  const bool changed = m_engine.frame() != frame_before || m_engine.paused() != m_drawn_paused ||
                       card_switch != m_drawn_switch;
  if ((!changed && m_drawn) || !draw || !m_engine.active_scene()) return false;
  draw(*m_engine.active_scene());
  m_drawn = true;
  m_drawn_paused = m_engine.paused();
  m_drawn_switch = std::move(card_switch);
  return true;
}

}  // namespace eng
