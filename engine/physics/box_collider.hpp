#pragma once

#include "engine/base/math.hpp"
#include "engine/core/component.hpp"

class b2Body;
class b2Fixture;

namespace eng {

class PhysicsWorld;
class RigidBody;

// A box collider. It joins the body of its own object or of the nearest ancestor with one; with
// none it gets a static body of its own. A trigger only reports overlaps and never pushes.
class BoxCollider : public Component {
 public:
  BoxCollider() = default;
  BoxCollider(float width, float height, bool trigger = false)
      : size{width, height}, trigger(trigger) {}
  ~BoxCollider() override;

  Vec2 size{1.0f, 1.0f};
  Vec2 offset;
  bool trigger = false;
  float friction = 0.0f;
  float density = 1.0f;
  float restitution = 0.0f;
  // Cuts both bottom corners by this much across and up: a box that meets a low edge side on
  // slides up over it instead of catching on it. At half the height or more the box is a wedge.
  float bottom_bevel = 0.0f;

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
