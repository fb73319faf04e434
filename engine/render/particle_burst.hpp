#pragma once

#include <cstdint>
#include <vector>

#include "engine/base/color.hpp"
#include "engine/base/math.hpp"
#include "engine/ui/visual.hpp"

namespace eng {

// A one-shot spray of particles: it emits at creation (from the engine's seeded random, so replays
// match), moves them each frame and destroys its own object once the last one has faded. Units are
// those of the space it draws in: metres in the world, pixels under a Canvas. Particle positions
// are kept y up relative to the object, whichever space it is in.
class ParticleBurst : public Visual {
 public:
  enum class Shape { Circle, Square, Star };
  struct Particle {
    Vec2 position;  // relative to the object, y up
    Vec2 velocity;
    float age = 0.0f;
    float lifetime = 1.0f;
    float angle = 0.0f;  // degrees
    float spin = 0.0f;   // degrees per second
    Color color;
  };

  int count = 16;
  std::vector<Color> colors{{255, 255, 255, 255}};
  float min_speed = 1.0f;
  float max_speed = 4.0f;
  float lifetime = 0.6f;    // seconds; each particle lives between half of it and all of it
  float gravity = 10.0f;    // downward pull, units per second squared
  float size = 0.15f;       // particle width at birth; shrinks to half by the end of its life
  float direction = 90.0f;  // degrees, 90 = up
  float spread = 360.0f;    // degrees around `direction`
  Shape shape = Shape::Circle;
  // A burst kept in the scene (shown when something happens) emits each time it is shown, and
  // stays for the next time instead of destroying its object.
  bool emit_when_shown = false;
  bool destroy_when_done = true;
  int layer = 0;
  int order = 0;

  void on_create() override;
  void on_frame() override;
  void emit();

  // Each particle fades out and shrinks to half its size over its life.
  void draw(DrawTarget& target, const DrawPlace& place) const override;
  std::optional<WorldOrder> world_order() const override { return WorldOrder{layer, order}; }
  float world_reach(DrawTarget& /*target*/) const override { return m_reach; }

  const std::vector<Particle>& particles() const { return m_particles; }
  // How far from the object any particle reaches, for culling.
  float reach() const { return m_reach; }

 private:
  std::vector<Particle> m_particles;
  float m_reach = 0.0f;
  bool m_finished = false;
  int64_t m_last_frame = -2;
};

}  // namespace eng
