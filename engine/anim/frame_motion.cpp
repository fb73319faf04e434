/*
 * Runs a step each frame on a fixed-increment clock, which any integer write rewinds, even with an
 * unchanged value.
 */
#include "engine/anim/frame_motion.hpp"

#include "engine/base/time.hpp"

namespace eng {

void FrameMotion::set_integer(std::string_view name, int value) {
  auto found = m_integers.find(name);
  if (found == m_integers.end()) {
    m_integers.emplace(std::string(name), value);
  } else {
    found->second = value;
  }
  m_elapsed = 0.0f;
}

int FrameMotion::get_integer(std::string_view name) const {
  auto found = m_integers.find(name);
  return found == m_integers.end() ? 0 : found->second;
}

void FrameMotion::on_frame() {
  // Time is added after the step, so a fresh start passes 0, but a restart from inside the step
  // next passes kFrameTime.
  if (step) step(*this, m_elapsed);
  m_elapsed += kFrameTime;
}

void FrameMotion::on_enabled_changed() {
  if (enabled()) m_elapsed = 0.0f;
}

}  // namespace eng
