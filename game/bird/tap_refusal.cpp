#include "game/bird/tap_refusal.hpp"

#include <algorithm>
#include <cmath>

#include "engine/base/time.hpp"
#include "engine/input/pointer_frame.hpp"
#include "engine/render/sprite.hpp"
#include "game/state/shared_flags.hpp"

namespace nestward {

void TapRefusal::refuse() {
  ++m_refusals;
  m_left = kShowSeconds;
  if (mark) mark->set_shown(true);
  if (voice && refused_audio) voice->play_once(refused_audio);
}

void TapRefusal::on_frame() {
  // The tutorial halts the bird, so its own step sees no release: a tap that missed the panel's
  // button is answered here.
  auto& pointer = eng::pointer_of(*this);
  if (pointer.released_this_frame() && !pointer.released_on_control() && tutorial_panel &&
      tutorial_panel->shown_in_hierarchy()) {
    refuse();
    // The bird is under the panel: the answer is the button that ends the wait.
    if (tutorial_button && m_button_left <= 0.0f) m_button_home = tutorial_button->local_position();
    m_button_left = kShowSeconds;
  }
  if (m_button_left > 0.0f && tutorial_button) {
    m_button_left = std::max(0.0f, m_button_left - eng::kFrameTime);
    const float wag = 10.0f * std::sin(m_button_left * 45.0f) * (m_button_left / kShowSeconds);
    tutorial_button->set_local_position(m_button_home + eng::Vec3{wag, 0.0f, 0.0f});
  }

  if (m_left <= 0.0f || !mark) return;
  m_left = std::max(0.0f, m_left - eng::kFrameTime);
  const float t = kShowSeconds - m_left;
  // Pops in, wags side to side like a shaken head, then fades.
  const float pop = std::min(1.0f, t / 0.08f);
  const float size = 0.6f + 0.4f * pop + 0.15f * std::sin(pop * 3.14159f);
  mark->set_scale({size, size});
  mark->set_rotation(18.0f * std::sin(t * 40.0f) * (m_left / kShowSeconds));
  if (auto* sprite = mark->get<eng::Sprite>())
    sprite->tint.a = static_cast<uint8_t>(255.0f * std::min(1.0f, m_left / 0.15f));
  if (m_left <= 0.0f) mark->set_shown(false);
}

}  // namespace nestward
