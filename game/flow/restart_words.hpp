#pragma once

#include "engine/core/component.hpp"
#include "engine/core/game_object.hpp"

namespace nestward {

// What the restart card says about how the run ended. A death hides the bird and the card cries
// OUCH!; a bird still standing was halted by an egg at the gate, and the card says so and what to
// do instead, since the bird itself looks unhurt.
class RestartWords : public eng::Component {
 public:
  static constexpr float kHaltDrop = 26.0f;  // the distance sits lower under the two lines

  eng::GameObject* bird = nullptr;
  eng::GameObject* crash_words = nullptr;
  eng::GameObject* halt_words = nullptr;
  eng::GameObject* distance = nullptr;  // moved down under the halt's lines

  void on_create() override;
  void on_frame() override;

 private:
  eng::Vec3 m_distance_home;
};

}  // namespace nestward
