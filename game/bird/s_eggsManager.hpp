#pragma once

#include "engine/core/component.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/scene.hpp"

namespace nestward {

// An egg that keeps just behind the bird's x while it falls, until a wall leaves it behind.
class s_eggsManager : public eng::Component {
 public:
  eng::Template particalSystem_dieEffect;
  eng::GameObject* birds = nullptr;  // the "Player" object whose x the egg follows

  void on_create() override;
  void on_frame() override;
  void on_contact(eng::GameObject& other) override;
};

}  // namespace nestward
