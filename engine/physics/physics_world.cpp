/*
 * Keeps a Box2D world in step with a tree of game objects. Attaching a subtree makes bodies and
 * fixtures, with raw pointers held on both sides; whichever side is destroyed first clears the
 * other's. A step brings shown and hidden state up to date if the hierarchy changed, pushes in the
 * transforms the game moved, runs Box2D and writes the results back to the objects. Contacts that
 * begin meanwhile are queued, and deliver_notices, called after the step, passes them to the
 * components of both objects.
 */
#include "engine/physics/physics_world.hpp"

#include <box2d/box2d.h>

#include <algorithm>
#include <numbers>
#include <unordered_set>

#include "engine/core/game_object.hpp"
#include "engine/physics/box_collider.hpp"
#include "engine/physics/rigid_body.hpp"

namespace eng {

namespace {

constexpr float kDegreesPerRadian = 180.0f / std::numbers::pi_v<float>;

BoxCollider* collider_of(b2Fixture* fixture) {
  // Box2D keeps user data as an integer; the pointer went in as one when the fixture was made.
  return reinterpret_cast<BoxCollider*>(  // NOLINT(performance-no-int-to-ptr)
      fixture->GetUserData().pointer);
}

b2BodyType to_box2d(BodyType type) {
  switch (type) {
    case BodyType::Static:
      return b2_staticBody;
    case BodyType::Kinematic:
      return b2_kinematicBody;
    case BodyType::Dynamic:
      return b2_dynamicBody;
  }
  return b2_staticBody;
}

// Starts at the object itself and climbs. A RigidBody with no Box2D body yet is passed over, so
// the search goes on to its ancestors.
RigidBody* nearest_body(GameObject& object) {
  for (GameObject* o = &object; o; o = o->parent()) {
    if (auto* body = o->get<RigidBody>(); body && body->handle()) return body;
  }
  return nullptr;
}

bool live_and_shown(const GameObject& o) {
  return !o.destroyed() && o.shown_in_hierarchy();
}

}  // namespace

class PhysicsWorld::ContactListener : public b2ContactListener {
 public:
  explicit ContactListener(PhysicsWorld& world) : m_world(world) {}
  // Box2D calls this while its world is locked, when bodies and fixtures can be neither made nor
  // destroyed. Queuing the notice lets handlers run later, when they may do both.
  void BeginContact(b2Contact* contact) override {
    b2Fixture* a = contact->GetFixtureA();
    b2Fixture* b = contact->GetFixtureB();
    m_world.queue_notice(Notice{collider_of(a), collider_of(b), a->IsSensor() || b->IsSensor()});
  }

 private:
  PhysicsWorld& m_world;
};

PhysicsWorld::PhysicsWorld()
    : m_world(std::make_unique<b2World>(b2Vec2(0.0f, 0.0f))),
      m_listener(std::make_unique<ContactListener>(*this)) {
  m_world->SetContactListener(m_listener.get());
}

PhysicsWorld::~PhysicsWorld() {
  // A scene drops its world before its objects: their components must not touch it then.
  for (auto* body : m_bodies) {
    // With m_world null, the component's destructor skips its call back into this world.
    body->m_body = nullptr;
    body->m_world = nullptr;
  }
  for (auto* collider : m_colliders) {
    collider->m_fixture = nullptr;
    collider->m_own_body = nullptr;
    collider->m_world = nullptr;
  }
  // m_listener is declared after m_world and so is destroyed first; the Box2D world must not be
  // left pointing at it.
  m_world->SetContactListener(nullptr);
}

void PhysicsWorld::set_gravity(Vec2 gravity) {
  m_world->SetGravity(b2Vec2(gravity.x, gravity.y));
}

Vec2 PhysicsWorld::gravity() const {
  const b2Vec2 g = m_world->GetGravity();
  return {g.x, g.y};
}

size_t PhysicsWorld::body_count() const {
  return static_cast<size_t>(m_world->GetBodyCount());
}

// Parents are attached before their children, so a child's collider finds an ancestor's body
// already made. Resetting m_synced_version makes the next step sync the newcomers, even when the
// hierarchy version has not changed.
void PhysicsWorld::attach_subtree(GameObject& root) {
  attach_object(root);
  for (const auto& child : root.children()) attach_subtree(*child);
  m_synced_version = UINT64_MAX;
}

void PhysicsWorld::attach_object(GameObject& object) {
  // The m_body test here and the m_world test below let an object be attached twice without a
  // second body or fixture.
  if (auto* body = object.get<RigidBody>(); body && !body->m_body) {
    b2BodyDef def;
    const BodyDefinition& made = body->definition();
    def.type = to_box2d(made.type);
    const Vec3 p = object.position();
    def.position.Set(p.x, p.y);
    def.angle = object.rotation() / kDegreesPerRadian;
    def.fixedRotation = made.fixed_rotation;
    def.linearDamping = made.linear_damping;
    def.gravityScale = made.gravity_scale;
    def.bullet = made.bullet;
    body->m_body = m_world->CreateBody(&def);
    body->m_world = this;
    object.watch_moves(true);
    m_bodies.push_back(body);
  }
  // Colliders come after the body, so that one on the same object joins it instead of getting a
  // static body.
  for (const auto& component : object.components()) {
    if (auto* collider = dynamic_cast<BoxCollider*>(component.get());
        collider && !collider->m_world) {
      create_fixture(*collider);
    }
  }
}

void PhysicsWorld::create_fixture(BoxCollider& collider) {
  GameObject& object = collider.object();
  collider.m_world = this;
  collider.m_fixture_active = true;
  m_colliders.push_back(&collider);
  if (RigidBody* body = nearest_body(object)) {
    // The fixture's centre is relative to the body it joins. With the body's object at (2, 1), the
    // collider's at (3, 1) and an offset of (0, 0.5), the centre is (1, 0.5).
    const Vec3 delta = object.position() - body->object().position();
    collider.m_body = body;
    body->m_colliders.push_back(&collider);
    collider.m_fixture = add_fixture(*body->m_body, collider,
                                     {collider.offset.x + delta.x, collider.offset.y + delta.y});
  } else {
    const Vec3 p = object.position();
    collider.m_standalone = true;
    // Recorded once here; create_own_body uses it each time it makes the static body again.
    collider.m_own_origin = {p.x, p.y};
    create_own_body(collider);
  }
}

// Made at load, and again each time a switched-off collider comes back on.
void PhysicsWorld::create_own_body(BoxCollider& collider) {
  b2BodyDef def;
  def.type = b2_staticBody;
  def.position.Set(collider.m_own_origin.x, collider.m_own_origin.y);
  collider.m_own_body = m_world->CreateBody(&def);
  collider.m_fixture = add_fixture(*collider.m_own_body, collider, collider.offset);
}

b2Fixture* PhysicsWorld::add_fixture(b2Body& body, BoxCollider& collider, Vec2 centre) {
  b2PolygonShape shape;
  const float hw = collider.size.x / 2;
  const float hh = collider.size.y / 2;
  // The cut stops at half the width, where the two bottom corners meet. A box 1 wide and 2 high
  // with bottom_bevel 0.8 gets min(0.8, 0.5, 2) = 0.5, which puts both corners at the middle of
  // the base.
  const float bevel = std::min({collider.bottom_bevel, hw, collider.size.y});
  if (bevel > 0.0f) {
    const b2Vec2 c(centre.x, centre.y);
    const b2Vec2 outline[6] = {c + b2Vec2(-hw + bevel, -hh), c + b2Vec2(hw - bevel, -hh),
                               c + b2Vec2(hw, -hh + bevel),  c + b2Vec2(hw, hh),
                               c + b2Vec2(-hw, hh),          c + b2Vec2(-hw, -hh + bevel)};
    // Box2D welds the corners that a full-height bevel makes coincide.
    shape.Set(outline, 6);
  } else {
    shape.SetAsBox(hw, hh, b2Vec2(centre.x, centre.y), 0.0f);
  }
  b2FixtureDef def;
  def.shape = &shape;
  def.density = collider.density;
  def.friction = collider.friction;
  def.restitution = collider.restitution;
  def.isSensor = collider.trigger;
  // collider_of reads this back in the contact listener, so the collider must stay at one address
  // while its fixture lives.
  def.userData.pointer = reinterpret_cast<uintptr_t>(&collider);
  return body.CreateFixture(&def);
}

// Drops just the pending move. The Box2D body stays until the component's destructor calls
// destroy_body.
void PhysicsWorld::on_object_gone(GameObject& object) {
  for (const auto& c : object.components()) {
    if (auto* body = dynamic_cast<RigidBody*>(c.get())) std::erase(m_moved, body);
  }
}

void PhysicsWorld::on_object_moved(GameObject& object) {
  auto* body = object.get<RigidBody>();
  // The m_moved flag puts a body on the list once, however often its object moves between steps.
  if (!body || !body->m_body || body->m_moved) return;
  body->m_moved = true;
  m_moved.push_back(body);
}

// The colliders lose their fixture and body here but stay in m_colliders with m_world set, so
// their own destructors still take them off the list.
void PhysicsWorld::destroy_body(RigidBody& body) {
  for (auto* collider : body.m_colliders) {
    collider->m_fixture = nullptr;  // freed with the body
    collider->m_body = nullptr;
  }
  body.m_colliders.clear();
  if (body.m_body) m_world->DestroyBody(body.m_body);
  body.m_body = nullptr;
  std::erase(m_bodies, &body);
  std::erase(m_moved, &body);
  body.object().watch_moves(false);
}

// A collider with its own static body takes that body along, fixture included; one on a shared
// body removes just its fixture. If the shared body went first, both pointers are null and there
// is nothing left to free.
void PhysicsWorld::destroy_collider(BoxCollider& collider) {
  if (collider.m_standalone) {
    if (collider.m_own_body) m_world->DestroyBody(collider.m_own_body);
  } else if (collider.m_body && collider.m_fixture) {
    collider.m_body->m_body->DestroyFixture(collider.m_fixture);
    std::erase(collider.m_body->m_colliders, &collider);
  }
  collider.m_own_body = nullptr;
  collider.m_fixture = nullptr;
  collider.m_body = nullptr;
  std::erase(m_colliders, &collider);
}

void PhysicsWorld::sync_enabled_states() {
  for (auto* body : m_bodies) {
    const bool on = live_and_shown(body->object());
    // Compared first, so a body already in the right state is left alone.
    if (body->m_body->IsEnabled() != on) body->m_body->SetEnabled(on);
  }
  for (auto* collider : m_colliders) {
    const bool on = collider->enabled() && live_and_shown(collider->object());
    if (collider->m_standalone) {
      // A switched-off static body leaves the world rather than waiting in it disabled: Box2D
      // walks every body it holds each step, and hidden levels would make most of them.
      if (on && !collider->m_own_body) {
        create_own_body(*collider);
      } else if (!on && collider->m_own_body) {
        m_world->DestroyBody(collider->m_own_body);
        collider->m_own_body = nullptr;
        collider->m_fixture = nullptr;
      }
    } else if (collider->m_fixture && collider->m_fixture_active != on) {
      b2Filter filter;  // default filter collides with everything
      if (!on) {
        // By Box2D's default rule each fixture's category must be in the other's mask, so zeros
        // match nothing.
        filter.categoryBits = 0;
        filter.maskBits = 0;
      }
      collider->m_fixture->SetFilterData(filter);
    }
    collider->m_fixture_active = on;
  }
}

void PhysicsWorld::push_moved_bodies() {
  for (auto* body : m_moved) {
    body->m_moved = false;
    if (!body->m_body) continue;
    const GameObject& o = body->object();
    const Vec3 p = o.position();
    body->m_body->SetTransform(b2Vec2(p.x, p.y), o.rotation() / kDegreesPerRadian);
    // SetTransform does not wake a sleeping body, and a sleeping one would not be simulated at its
    // new place.
    body->m_body->SetAwake(true);
  }
  m_moved.clear();
}

void PhysicsWorld::pull_transforms() {
  for (auto* body : m_bodies) {
    b2Body* b = body->m_body;
    // The step does not move static, disabled or sleeping bodies, so their objects keep the
    // transform they have.
    if (b->GetType() == b2_staticBody || !b->IsEnabled() || !b->IsAwake()) continue;
    GameObject& o = body->object();
    const b2Vec2 p = b->GetPosition();
    const Vec3 parent = o.parent() ? o.parent()->position() : Vec3{};
    // Box2D works in world positions, so the parent's is taken off: a body at (5, 2) under a
    // parent at (3, 2) gets local (2, 0). Depth is not simulated and keeps its value.
    o.set_local_position_quietly(Vec3{p.x - parent.x, p.y - parent.y, o.local_position().z});
    if (!body->definition().fixed_rotation) o.set_rotation(b->GetAngle() * kDegreesPerRadian);
  }
}

// The order matters: the game's moves go in before Box2D runs, or pull_transforms would overwrite
// them with the old body positions.
void PhysicsWorld::step(float dt, uint64_t hierarchy_version) {
  if (hierarchy_version != m_synced_version) {
    sync_enabled_states();
    m_synced_version = hierarchy_version;
  }
  push_moved_bodies();
  if (before_step) before_step(*m_world);
  // 8 velocity and 3 position iterations for Box2D's solver.
  m_world->Step(dt, 8, 3);
  pull_transforms();
}

void PhysicsWorld::deliver_notices() {
  if (m_notices.empty()) return;
  // Taking the list first means a notice queued by a handler waits for the next delivery and can't
  // disturb the loop below.
  auto notices = std::move(m_notices);
  m_notices.clear();
  auto deliver = [](GameObject& to, GameObject& other, bool overlap) {
    // Every component hears it, switched off or not; the list may grow while we walk it.
    for (size_t i = 0; i < to.components().size(); ++i) {
      Component& c = *to.components()[i];
      if (overlap) {
        c.on_overlap(other);
      } else {
        c.on_contact(other);
      }
    }
  };
  // An object hidden by an earlier notice of this delivery has left the world: the contacts it
  // made in the step die with it (a bird that died on one wall face does not die again).
  std::unordered_set<const GameObject*> shown_before;
  for (const auto& n : notices) {
    for (const GameObject* o : {&n.a->object(), &n.b->object()})
      if (o->shown_in_hierarchy()) shown_before.insert(o);
  }
  // An object already hidden when delivery began still hears its notices; one hidden during it
  // does not.
  auto gone = [&](const GameObject& o) {
    return o.destroyed() || (!o.shown_in_hierarchy() && shown_before.count(&o) != 0);
  };
  for (const auto& n : notices) {
    GameObject& a = n.a->object();
    GameObject& b = n.b->object();
    if (gone(a) || gone(b)) continue;
    deliver(a, b, n.overlap);
    // Checked again because a's handlers may have destroyed or hidden either object.
    if (!gone(a) && !gone(b)) deliver(b, a, n.overlap);
  }
}

RigidBody::~RigidBody() {
  if (m_world) m_world->destroy_body(*this);
}

Vec2 RigidBody::velocity() const {
  if (!m_body) return {};
  const b2Vec2 v = m_body->GetLinearVelocity();
  return {v.x, v.y};
}

void RigidBody::set_velocity(Vec2 velocity) {
  if (m_body) m_body->SetLinearVelocity(b2Vec2(velocity.x, velocity.y));
}

void RigidBody::apply_force(Vec2 force) {
  // The last argument wakes a sleeping body, which would otherwise ignore the force.
  if (m_body) m_body->ApplyForceToCenter(b2Vec2(force.x, force.y), true);
}

void BoxCollider::set_friction(float value) {
  friction = value;
  if (!m_fixture) return;
  m_fixture->SetFriction(value);
  // Box2D keeps the friction a contact had when it began; the ones going on now follow too.
  for (b2ContactEdge* e = m_fixture->GetBody()->GetContactList(); e; e = e->next) {
    // The list holds the contacts of the whole body, and other colliders may share it.
    if (e->contact->GetFixtureA() == m_fixture || e->contact->GetFixtureB() == m_fixture)
      e->contact->ResetFriction();
  }
}

BoxCollider::~BoxCollider() {
  if (m_world) m_world->destroy_collider(*this);
}

}  // namespace eng
