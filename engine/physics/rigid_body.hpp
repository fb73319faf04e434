#pragma once

#include <vector>

#include "engine/core/component.hpp"
#include "engine/base/math.hpp"

class b2Body;

namespace eng {

class BoxCollider;
class PhysicsWorld;

enum class BodyType { Static, Kinematic, Dynamic };

// A Box2D body driven by its object's transform: the game may move the object, physics moves it
// back.
class RigidBody : public Component {
 public:
  explicit RigidBody(BodyType type = BodyType::Dynamic) : type(type) {}
  ~RigidBody() override;

  BodyType type;
  bool fixed_rotation = false;
  float linear_damping = 0.0f;
  float gravity_scale = 1.0f;
  bool bullet = false;

  Vec2 velocity() const;
  void set_velocity(Vec2 velocity);
  // An ordinary force, applied over the next step (not an impulse).
  void apply_force(Vec2 force);
  float mass() const;
  bool wants_frame() const override { return false; }

  b2Body* handle() const { return m_body; }

 private:
  friend class PhysicsWorld;
  b2Body* m_body = nullptr;
  PhysicsWorld* m_world = nullptr;
  Vec2 m_pending_velocity;
  bool m_moved = false;
  std::vector<BoxCollider*> m_colliders;
};

}  // namespace eng
