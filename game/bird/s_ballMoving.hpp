#pragma once

#include "engine/core/component.hpp"
#include "engine/physics/rigid_body.hpp"

namespace nestward {

// A ball that flies off to the right and is gone five seconds after its first frame.
class s_ballMoving : public eng::Component {
 public:
  eng::RigidBody* _rb = nullptr;
  float speed = 300.0f;

  void on_create() override;
  void on_frame() override;
};

}  // namespace nestward
