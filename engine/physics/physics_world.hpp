#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/base/math.hpp"
#include "engine/core/scene_host.hpp"

class b2World;
class b2Body;
class b2Fixture;

namespace eng {

class BoxCollider;
class GameObject;
class RigidBody;

// One Box2D world per scene, told of its objects as the scene's watcher. Hidden objects leave the
// simulation; switched-off colliders stop colliding. Contact-begin and overlap-begin notices are
// queued during the step and delivered after.
class PhysicsWorld final : public SceneWatcher {
 public:
  PhysicsWorld();
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;
  ~PhysicsWorld();

  void attach_subtree(GameObject& root);
  void on_subtree_ready(GameObject& root) override { attach_subtree(root); }
  void on_object_gone(GameObject& object) override;
  void on_object_moved(GameObject& object) override;

  void step(float dt, uint64_t hierarchy_version);
  void deliver_notices();

  b2World& world() { return *m_world; }
  // Called just before each Box2D step with the world as the step will take it: for benchmarks
  // that copy a real play into a bare world.
  std::function<void(const b2World&)> before_step;
  void set_gravity(Vec2 gravity);
  Vec2 gravity() const;
  size_t body_count() const;

  // Used by the component destructors.
  void destroy_body(RigidBody& body);
  void destroy_collider(BoxCollider& collider);

  struct Notice {
    BoxCollider* a;
    BoxCollider* b;
    bool overlap;
  };
  void queue_notice(Notice notice) { m_notices.push_back(notice); }

 private:
  class ContactListener;
  void attach_object(GameObject& object);
  void create_fixture(BoxCollider& collider);
  void create_own_body(BoxCollider& collider);
  static b2Fixture* add_fixture(b2Body& body, BoxCollider& collider, Vec2 centre);
  void sync_enabled_states();
  void push_moved_bodies();
  void pull_transforms();

  std::unique_ptr<b2World> m_world;
  std::unique_ptr<ContactListener> m_listener;
  std::vector<RigidBody*> m_bodies;
  std::vector<BoxCollider*> m_colliders;
  std::vector<RigidBody*> m_moved;
  std::vector<Notice> m_notices;
  uint64_t m_synced_version = UINT64_MAX;
};

}  // namespace eng
