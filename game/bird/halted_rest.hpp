#pragma once

#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/game_object.hpp"
#include "engine/physics/box_collider.hpp"
#include "engine/physics/rigid_body.hpp"

namespace nestward {

// Brings a halted bird to rest where it halted. Out of play nothing sets the bird's velocity, and
// on its frictionless eggs it would glide on past the finish and off the end of the world; the
// grip of its feet holds it only on the ground, so the feet grip while the bird is held and run
// free in play. Its fall is left alone: it settles on whatever is under it.
//
// A bird halted by an egg at the gate stands with its feet at the threshold's edge, and as the
// eggs under it break on the threshold it would drop onto it and win after all. So a bird that
// has not won steps back until neither its feet nor its eggs reach the threshold, at most 1 m.
class HaltedRest : public eng::Component {
 public:
  eng::RigidBody* body = nullptr;
  eng::BoxCollider* feet = nullptr;  // the feet's collider, whose friction is the grip
  float halted_grip = 0.6f;          // the feet's friction while the bird is held; 0 in play
  std::vector<eng::GameObject*> thresholds;  // every finish threshold; the shown ones count
  // How far ahead of the bird's centre its eggs or feet reach along the ground.
  float reach_ahead = 0.24f;

  void on_frame() override;

 private:
  // How far back the bird must stand from a finish it is over: 0 when it is clear of them all.
  float overlap_with_thresholds() const;
};

}  // namespace nestward
