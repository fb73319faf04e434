#include "game/flow/restart_words.hpp"

namespace nestward {

void RestartWords::on_create() {
  m_distance_home = distance->local_position();
}

// Every frame of play, so the card is right in the frame it comes.
void RestartWords::on_frame() {
  const bool halted = bird->shown_in_hierarchy();
  crash_words->set_shown(!halted);
  halt_words->set_shown(halted);
  distance->set_local_position(m_distance_home + eng::Vec3{0.0f, halted ? kHaltDrop : 0.0f, 0.0f});
}

}  // namespace nestward
