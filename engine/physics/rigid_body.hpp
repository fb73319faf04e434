#pragma once

#include <vector>

#include "engine/base/math.hpp"
#include "engine/core/component.hpp"

class b2Body;

namespace eng {

class BoxCollider;
class PhysicsWorld;

enum class BodyType { Static, Kinematic, Dynamic };

// How a body is made. The world reads it once, when the body joins it, so it is given whole at
// creation and there is nothing to change afterwards. Lengths are metres, y up; a body's mass
// comes from its colliders (area times density).
struct BodyDefinition {
  BodyType type = BodyType::Dynamic;
  bool fixed_rotation = false;  // no turning, whatever the contacts push
  float linear_damping = 0.0f;  // 1/s: the share of its speed it loses each second, about
  float gravity_scale = 1.0f;   // times the world's gravity; 0 floats
  bool bullet = false;          // swept against other moving bodies, not only static ones
};

// A Box2D body driven by its object's transform: the game may move the object, physics moves it
// back.
class RigidBody : public Component {
 public:
  RigidBody() = default;
  explicit RigidBody(BodyType type) : m_definition{.type = type} {}
  explicit RigidBody(const BodyDefinition& definition) : m_definition(definition) {}
  ~RigidBody() override;

  const BodyDefinition& definition() const { return m_definition; }

  Vec2 velocity() const;  // m/s
  void set_velocity(Vec2 velocity);
  // A force in newtons (kg m/s²) at the centre of mass, applied over the next step only (not an
  // impulse): over one 1/60 s step it changes the velocity by force / mass / 60.
  void apply_force(Vec2 force);
  bool wants_frame() const override { return false; }

  b2Body* handle() const { return m_body; }

 private:
  friend class PhysicsWorld;
  BodyDefinition m_definition;
  b2Body* m_body = nullptr;
  PhysicsWorld* m_world = nullptr;
  Vec2 m_pending_velocity;
  bool m_moved = false;
  std::vector<BoxCollider*> m_colliders;
};

}  // namespace eng
