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
// creation and there is nothing to change afterwards.
struct BodyDefinition {
  BodyType type = BodyType::Dynamic;
  bool fixed_rotation = false;
  float linear_damping = 0.0f;
  float gravity_scale = 1.0f;
  bool bullet = false;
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

  Vec2 velocity() const;
  void set_velocity(Vec2 velocity);
  // An ordinary force, applied over the next step (not an impulse).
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
