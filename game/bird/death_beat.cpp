#include "game/bird/death_beat.hpp"

#include <algorithm>
#include <cmath>

#include "engine/base/time.hpp"
#include "engine/core/scene.hpp"

namespace nestward {

void DeathBeat::on_frame() {
  const int64_t now = scene().frame();
  if (m_last_frame != now - 1) {  // just shown: the hit
    m_t = 0.0f;
    m_rest.clear();
    for (auto* rig : rigs) m_rest.push_back(rig->object().position());
    if (flash) flash->set_shown(true);
  }
  m_last_frame = now;
  m_t += eng::kFrameTime;
  if (flash && m_t >= kFlashSeconds) flash->set_shown(false);
  if (m_t > kShakeSeconds + eng::kFrameTime) return;
  // A fast wobble that dies away; the camera ends exactly where it was.
  const float left = std::max(0.0f, 1.0f - m_t / kShakeSeconds);
  const float dx = kShakeMetres * left * std::sin(m_t * 71.0f);
  const float dy = kShakeMetres * 0.6f * left * std::sin(m_t * 53.0f + 1.3f);
  for (size_t i = 0; i < rigs.size() && i < m_rest.size(); ++i) {
    rigs[i]->object().set_position(m_rest[i] + eng::Vec3{dx, dy, 0.0f});
  }
}

void SlideIn::on_create() {
  m_home = object().local_position();
  // It waits off its place, so the first frame it is shown already starts the slide.
  object().set_local_position(m_home + from);
}

void SlideIn::on_frame() {
  const int64_t now = scene().frame();
  if (m_last_frame != now - 1) m_t = 0.0f;
  m_last_frame = now;
  if (m_t >= seconds) return;
  m_t = std::min(seconds, m_t + eng::kFrameTime);
  // Ease out with a touch of overshoot, so it settles like a card set down.
  const float k = m_t / seconds;
  const float c = 1.6f;
  const float eased = 1.0f + (c + 1.0f) * std::pow(k - 1.0f, 3.0f) + c * std::pow(k - 1.0f, 2.0f);
  const float away = 1.0f - eased;
  object().set_local_position(m_home + eng::Vec3{from.x * away, from.y * away, from.z * away});
}

}  // namespace nestward
