#include "engine/render/particle_burst.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/base/random.hpp"
#include "engine/base/time.hpp"
#include "engine/core/scene.hpp"

namespace eng {

void ParticleBurst::on_create() {
  if (!emit_when_shown) emit();
}

void ParticleBurst::emit() {
  m_finished = false;
  Random& random = scene().random();
  m_particles.clear();
  const int n = std::clamp(count, 0, 4096);
  m_particles.reserve(static_cast<size_t>(n));
  const float low_speed = std::min(min_speed, max_speed),
              high_speed = std::max(min_speed, max_speed);
  const float life = std::max(lifetime, kFrameTime);
  for (int i = 0; i < n; ++i) {
    Particle p;
    const float degrees = direction + random.range(-spread / 2, spread / 2);
    const float radians = degrees * std::numbers::pi_v<float> / 180.0f;
    const float speed = random.range(low_speed, high_speed);
    p.velocity = {std::cos(radians) * speed, std::sin(radians) * speed};
    p.lifetime = random.range(life * 0.5f, life);
    p.angle = random.range(0.0f, 360.0f);
    p.spin = random.range(-360.0f, 360.0f);
    p.color = colors.empty() ? Color{} : colors[random.next() % colors.size()];
    m_particles.push_back(p);
  }
  m_reach = size;
}

void ParticleBurst::on_frame() {
  const int64_t now = scene().frame();
  if (emit_when_shown && m_last_frame != now - 1) emit();
  m_last_frame = now;
  if (m_finished) return;
  const float dt = kFrameTime;
  float reach = 0.0f;
  for (Particle& p : m_particles) {
    p.age += dt;
    p.velocity.y -= gravity * dt;
    p.position.x += p.velocity.x * dt;
    p.position.y += p.velocity.y * dt;
    p.angle += p.spin * dt;
    reach = std::max(reach, std::hypot(p.position.x, p.position.y));
  }
  std::erase_if(m_particles, [](const Particle& p) { return p.age >= p.lifetime; });
  m_reach = reach + size;
  if (m_particles.empty()) {
    m_finished = true;
    if (destroy_when_done) scene().destroy(object());
  }
}

}  // namespace eng
