/*
 * Simulates and draws a spray of short-lived particles. emit fills m_particles from the scene's
 * random generator, on_frame ages and moves them and drops the expired ones, and draw derives fade
 * and width from age alone. m_reach is refreshed along the way for culling.
 */
#include "engine/render/particle_burst.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/base/random.hpp"
#include "engine/base/time.hpp"
#include "engine/core/scene.hpp"
#include "engine/ui/draw_target.hpp"

namespace eng {

namespace {

// Ten points 36 degrees apart, alternating between the outer radius and 45% of it, starting with a
// tip at the given angle.
std::vector<Vec2> star_points(Vec2 centre, float outer, float angle_degrees) {
  std::vector<Vec2> points;
  points.reserve(10);
  const float start = angle_degrees * std::numbers::pi_v<float> / 180.0f;
  for (int i = 0; i < 10; ++i) {
    const float r = i % 2 == 0 ? outer : outer * 0.45f;
    const float a = start + static_cast<float>(i) * std::numbers::pi_v<float> / 5.0f;
    points.push_back({centre.x + r * std::cos(a), centre.y + r * std::sin(a)});
  }
  return points;
}

}  // namespace

void ParticleBurst::on_create() {
  if (!emit_when_shown) emit();
}

void ParticleBurst::emit() {
  m_finished = false;
  Random& random = scene().random();
  // Emitting again replaces particles still in flight.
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
    // The order of draws in this loop decides what each seeded value is used for, so reordering
    // them changes a replay. The empty test also avoids a modulo by zero.
    p.color = colors.empty() ? Color{} : colors[random.next() % colors.size()];
    m_particles.push_back(p);
  }
  m_reach = size;
}

void ParticleBurst::on_frame() {
  const int64_t now = scene().frame();
  // A gap in frame numbers means the burst was not running: last seen at 11 and now at 20, 11
  // differs from 19 and it emits.
  if (emit_when_shown && m_last_frame != now - 1) emit();
  // Updated even when finished, or the gap test would fire again on the following frames.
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
  // The full width covers a turned square, whose corner lies 0.71 widths from its centre.
  m_reach = reach + size;
  if (m_particles.empty()) {
    m_finished = true;
    if (destroy_when_done) scene().destroy(object());
  }
}

void ParticleBurst::draw(DrawTarget& target, const DrawPlace& place) const {
  const Affine to_canvas = place.anchored_y_up();
  for (const auto& p : m_particles) {
    const float t = p.lifetime > 0 ? std::clamp(p.age / p.lifetime, 0.0f, 1.0f) : 1.0f;
    Color c = p.color;
    c.a = static_cast<uint8_t>(std::lround(static_cast<float>(c.a) * (1.0f - t)));
    if (c.a == 0) continue;
    const Vec2 centre = to_canvas.apply(p.position);
    // At half its life a 0.15 wide particle at 100 pixels a unit is 0.15 * 0.75 * 100 = 11.25
    // pixels wide.
    const float width = size * (1.0f - 0.5f * t) * place.px_per_unit;
    switch (shape) {
      case Shape::Circle:
        target.circle(centre, width / 2, c);
        break;
      case Shape::Square:
        target.rect(centre, {width, width}, c, p.angle);
        break;
      case Shape::Star:
        target.polygon(star_points(centre, width / 2, -p.angle), c);
        break;
    }
  }
}

}  // namespace eng
