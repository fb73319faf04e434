#pragma once

#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/game_object.hpp"
#include "game/state/bird_holds.hpp"

namespace nestward {

// The one-time tutorial gate: until the tutorial is confirmed no egg may be laid, and the bird
// halts at the gate with the tutorial panel up. Its own box collider meets the "Player".
class s_teachingSteps : public eng::Component {
 public:
  s_teachingSteps();

  std::vector<eng::GameObject*> teaching;  // [0] the tutorial panel
  BirdHolds birdHolds;

  void on_create() override;
  void on_overlap(eng::GameObject& other) override;
  bool wants_frame() const override { return false; }

  void isTeached();
};

}  // namespace nestward
