#pragma once

// A real play's physics copied into a bare Box2D world: every body the play had in the world
// before each step (made, dropped, switched on or off, moved, sped up or put to sleep by the
// game between steps) is noted, and the bare world is then given the same changes and stepped.
// It meets the same walls, spikes and letters with the same eggs as the play did, with no engine
// around it: the floor under a frame of play.
#include <box2d/box2d.h>

#include <algorithm>
#include <cstddef>
#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/base/time.hpp"

namespace bench {

struct FixtureShot {
  b2Shape::Type type = b2Shape::e_polygon;
  b2PolygonShape polygon;
  b2CircleShape circle;
  float density = 0, friction = 0, restitution = 0;
  bool sensor = false;
  b2Filter filter;
};

struct BodyShot {
  const b2Body* id = nullptr;
  b2BodyType type = b2_staticBody;
  bool enabled = true, awake = true, fixed_rotation = false, bullet = false;
  float gravity_scale = 1, linear_damping = 0, angular_damping = 0;
  b2Vec2 position{0, 0};
  float angle = 0;
  b2Vec2 velocity{0, 0};
  float spin = 0;
  std::vector<FixtureShot> fixtures;  // only where the body is new since the last step
};

// One snapshot a step, oldest body first (the order Box2D made them in).
using PlayShots = std::vector<std::vector<BodyShot>>;

class PlayRecorder {
 public:
  void operator()(const b2World& world) {
    std::vector<BodyShot> bodies;
    std::unordered_set<const b2Body*> now;
    for (const b2Body* b = world.GetBodyList(); b; b = b->GetNext()) {
      bodies.push_back(shot(*b, !m_before.count(b)));
      now.insert(b);
    }
    m_before.swap(now);
    std::reverse(bodies.begin(), bodies.end());
    shots.push_back(std::move(bodies));
  }
  PlayShots shots;

 private:
  BodyShot shot(const b2Body& b, bool is_new) {
    BodyShot s;
    s.id = &b;
    s.type = b.GetType();
    s.enabled = b.IsEnabled();
    s.awake = b.IsAwake();
    s.fixed_rotation = b.IsFixedRotation();
    s.bullet = b.IsBullet();
    s.gravity_scale = b.GetGravityScale();
    s.linear_damping = b.GetLinearDamping();
    s.angular_damping = b.GetAngularDamping();
    s.position = b.GetPosition();
    s.angle = b.GetAngle();
    s.velocity = b.GetLinearVelocity();
    s.spin = b.GetAngularVelocity();
    if (is_new) {
      std::vector<FixtureShot> fixtures;
      for (const b2Fixture* f = b.GetFixtureList(); f; f = f->GetNext()) {
        FixtureShot fs;
        fs.type = f->GetType();
        if (fs.type == b2Shape::e_polygon)
          fs.polygon = *static_cast<const b2PolygonShape*>(f->GetShape());
        else if (fs.type == b2Shape::e_circle)
          fs.circle = *static_cast<const b2CircleShape*>(f->GetShape());
        else
          continue;  // the game makes boxes only
        fs.density = f->GetDensity();
        fs.friction = f->GetFriction();
        fs.restitution = f->GetRestitution();
        fs.sensor = f->IsSensor();
        fs.filter = f->GetFilterData();
        fixtures.push_back(fs);
      }
      std::reverse(fixtures.begin(), fixtures.end());
      s.fixtures = std::move(fixtures);
    }
    return s;
  }
  std::unordered_set<const b2Body*> m_before;
};

// What the game changed between two steps, as Box2D calls on the bare world.
struct BareChange {
  enum class Kind { Make, Drop, Enable, Move, Speed, Wake };
  Kind kind;
  int slot;
  const BodyShot* shot;  // the body as the play had it before the step
};

class BarePlay {
 public:
  BarePlay(const PlayShots& shots, b2Vec2 gravity) : m_shots(shots), m_gravity(gravity) { plan(); }

  // Back to the play's first noted step, untimed by the caller: every body made, one step run.
  void reset() {
    m_world = std::make_unique<b2World>(m_gravity);
    m_world->SetContactListener(&m_contacts);
    m_bodies.assign(m_slots, nullptr);
    m_next = 0;
    step();
  }
  bool over() const { return m_next >= m_changes.size(); }
  void step() {
    for (const BareChange& c : m_changes[m_next]) apply(c);
    m_world->Step(eng::kFrameTime, 8, 3);
    ++m_next;
  }

  // Changes a step on average beyond the first one, by kind: how busy the game keeps physics.
  double made_per_step() const { return mean_of(BareChange::Kind::Make); }
  double dropped_per_step() const { return mean_of(BareChange::Kind::Drop); }
  double moved_per_step() const { return mean_of(BareChange::Kind::Move); }
  double sped_per_step() const { return mean_of(BareChange::Kind::Speed); }
  int contacts_begun() const { return m_contacts.begun; }
  size_t steps() const { return m_changes.size(); }

 private:
  struct Contacts : b2ContactListener {
    void BeginContact(b2Contact*) override { ++begun; }
    int begun = 0;
  };

  // One untimed pass: the bare world run step by step and told, before each, what differs from
  // the play; a change is only what the play did that the bare world's own step did not.
  void plan() {
    m_world = std::make_unique<b2World>(m_gravity);
    std::unordered_map<const b2Body*, int> slot_of;
    for (const auto& step : m_shots) {
      std::vector<BareChange> changes;
      std::unordered_set<const b2Body*> present;
      for (const BodyShot& s : step) present.insert(s.id);
      for (auto it = slot_of.begin(); it != slot_of.end();) {
        if (present.count(it->first)) {
          ++it;
          continue;
        }
        changes.push_back({BareChange::Kind::Drop, it->second, nullptr});
        it = slot_of.erase(it);
      }
      for (const BodyShot& s : step) {
        const auto found = slot_of.find(s.id);
        if (found == slot_of.end()) {
          const int slot = static_cast<int>(m_slots++);
          slot_of[s.id] = slot;
          m_bodies.resize(m_slots, nullptr);
          changes.push_back({BareChange::Kind::Make, slot, &s});
          continue;
        }
        const int slot = found->second;
        const b2Body& b = *m_bodies[static_cast<size_t>(slot)];
        if (b.IsEnabled() != s.enabled) changes.push_back({BareChange::Kind::Enable, slot, &s});
        if (!(b.GetPosition() == s.position) || b.GetAngle() != s.angle)
          changes.push_back({BareChange::Kind::Move, slot, &s});
        if (!(b.GetLinearVelocity() == s.velocity) || b.GetAngularVelocity() != s.spin)
          changes.push_back({BareChange::Kind::Speed, slot, &s});
        if (b.IsAwake() != s.awake) changes.push_back({BareChange::Kind::Wake, slot, &s});
      }
      for (const BareChange& c : changes) apply(c);
      m_world->Step(eng::kFrameTime, 8, 3);
      m_changes.push_back(std::move(changes));
    }
  }

  void apply(const BareChange& c) {
    b2Body*& body = m_bodies[static_cast<size_t>(c.slot)];
    if (c.kind == BareChange::Kind::Drop) {
      m_world->DestroyBody(body);
      body = nullptr;
      return;
    }
    const BodyShot& s = *c.shot;
    switch (c.kind) {
      case BareChange::Kind::Make: {
        b2BodyDef def;
        def.type = s.type;
        def.position = s.position;
        def.angle = s.angle;
        def.linearVelocity = s.velocity;
        def.angularVelocity = s.spin;
        def.awake = s.awake;
        def.enabled = s.enabled;
        def.fixedRotation = s.fixed_rotation;
        def.bullet = s.bullet;
        def.gravityScale = s.gravity_scale;
        def.linearDamping = s.linear_damping;
        def.angularDamping = s.angular_damping;
        body = m_world->CreateBody(&def);
        for (const FixtureShot& f : s.fixtures) {
          b2FixtureDef fd;
          fd.shape = f.type == b2Shape::e_circle ? static_cast<const b2Shape*>(&f.circle)
                                                 : static_cast<const b2Shape*>(&f.polygon);
          fd.density = f.density;
          fd.friction = f.friction;
          fd.restitution = f.restitution;
          fd.isSensor = f.sensor;
          fd.filter = f.filter;
          body->CreateFixture(&fd);
        }
        break;
      }
      case BareChange::Kind::Drop:
        break;
      case BareChange::Kind::Enable:
        body->SetEnabled(s.enabled);
        break;
      case BareChange::Kind::Move:
        body->SetTransform(s.position, s.angle);
        break;
      case BareChange::Kind::Speed:
        body->SetLinearVelocity(s.velocity);
        body->SetAngularVelocity(s.spin);
        break;
      case BareChange::Kind::Wake:
        body->SetAwake(s.awake);
        break;
    }
  }

  double mean_of(BareChange::Kind kind) const {
    if (m_changes.size() < 2) return 0;
    size_t n = 0;
    for (size_t i = 1; i < m_changes.size(); ++i)
      n += static_cast<size_t>(std::count_if(m_changes[i].begin(), m_changes[i].end(),
                                             [&](const BareChange& c) { return c.kind == kind; }));
    return static_cast<double>(n) / static_cast<double>(m_changes.size() - 1);
  }

  const PlayShots& m_shots;
  b2Vec2 m_gravity;
  std::vector<std::vector<BareChange>> m_changes;
  size_t m_slots = 0;
  std::unique_ptr<b2World> m_world;
  std::vector<b2Body*> m_bodies;
  Contacts m_contacts;
  size_t m_next = 0;
};

}  // namespace bench
