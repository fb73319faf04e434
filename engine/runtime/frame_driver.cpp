#include "engine/runtime/frame_driver.hpp"

#include "engine/runtime/engine.hpp"

namespace eng {

bool FrameDriver::finished() const {
  return m_engine.quit_requested() ||
         (frame_limit && m_engine.frame() + m_held_steps >= *frame_limit);
}

bool FrameDriver::logic_frame() {
  if (before_logic_frame) before_logic_frame();
  Engine& engine = m_stand_in ? *m_stand_in : m_engine;
  const int64_t before = engine.frame();
  engine.step_frame();
  const bool ran = engine.frame() != before;
  // A stand-in's frames are not this game's, ran or held.
  if (!ran && &engine == &m_engine) ++m_held_steps;
  // Last: it may end the stand-in, whose engine then goes.
  if (ran && after_logic_frame) after_logic_frame();
  return ran;
}

bool FrameDriver::step(double now_seconds) {
  bool ran = false;
  for (int due = m_clock.frames_due(now_seconds); due > 0 && !finished(); --due) {
    ran = logic_frame() || ran;
  }
  const Engine& shown = m_stand_in ? *m_stand_in : m_engine;
  // A paused step runs no logic frame: the picture changes only when play moved, the pause came
  // or went, or the card's switch was flipped or rung.
  auto card_switch = m_engine.pause_switch_look();
  const bool changed = ran || m_engine.paused() != m_drawn_paused || card_switch != m_drawn_switch;
  if ((!changed && m_drawn) || !draw || !shown.active_scene()) return false;
  draw(*shown.active_scene());
  m_drawn = true;
  m_drawn_paused = m_engine.paused();
  m_drawn_switch = std::move(card_switch);
  return true;
}

}  // namespace eng
