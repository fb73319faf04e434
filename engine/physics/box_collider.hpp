#pragma once

#include "engine/base/math.hpp"
#include "engine/core/component.hpp"

class b2Body;
class b2Fixture;

namespace eng {

class PhysicsWorld;
class RigidBody;

// What a box collider is made with. The world reads it when the collider joins it (the creation
// step of the scene, or the spawn); set afterwards, only friction through set_friction counts.
struct ColliderDefinition {
  Vec2 size{1.0f, 1.0f};  // m, width and height
  Vec2 offset;            // m, the box's centre from its object's origin
  bool trigger = false;   // reports overlaps only, and never pushes
  // Box2D's coefficients, without units: two touching boxes slide with the square root of the
  // product of their frictions, and bounce with the larger restitution (0: no bounce).
  float friction = 0.0f;
  float density = 1.0f;  // kg/m²: a 1 m box weighs 1 kg
  float restitution = 0.0f;
  // m: cuts both bottom corners by this much across and up, so a box that meets a low edge side
  // on slides up over it instead of catching on it. At half the height or more it is a wedge.
  float bottom_bevel = 0.0f;
};

// A box collider. It joins the body of its own object or of the nearest ancestor with one; with
// none it gets a static body of its own.
class BoxCollider : public Component, public ColliderDefinition {
 public:
  BoxCollider() = default;
  explicit BoxCollider(const ColliderDefinition& definition) : ColliderDefinition(definition) {}
  BoxCollider(float width, float height, bool trigger = false) {
    size = {width, height};
    this->trigger = trigger;
  }
  ~BoxCollider() override;

  // Takes effect at once, also on the contacts going on; `friction` is what the collider starts
  // with.
  void set_friction(float value);

  bool wants_frame() const override { return false; }
  b2Fixture* fixture() const { return m_fixture; }
  RigidBody* body() const { return m_body; }

 private:
  friend class PhysicsWorld;
  friend class RigidBody;
  b2Fixture* m_fixture = nullptr;
  RigidBody* m_body = nullptr;   // null: m_own_body is a static body made for this collider
  b2Body* m_own_body = nullptr;  // null while switched off: its static body leaves the world
  bool m_standalone = false;     // the collider has a static body of its own
  Vec2 m_own_origin;             // where that body stands
  PhysicsWorld* m_world = nullptr;
  bool m_fixture_active = true;
};

}  // namespace eng
