#pragma once

#include <vector>

#include "engine/core/game_object.hpp"

namespace nestward {

// Every hold on the bird is something the player can see: the menu or the shop panel, the gift
// notice, the rating prompt, the tutorial panel, the restart page after a death or a halt, the
// win panel. A dialog that closes may let the bird go only when it was the last hold: no other
// hold is shown, and the run's own objects (the play panel, the level view, the bird) still are.
// The scene authors both lists; a component given none frees the bird as its rules say.
struct BirdHolds {
  std::vector<eng::GameObject*> holds;    // hold the bird while shown
  std::vector<eng::GameObject*> in_play;  // all shown while a run can go on

  bool last_hold_gone() const {
    for (const auto* o : holds)
      if (o->shown_in_hierarchy()) return false;
    for (const auto* o : in_play)
      if (!o->shown_in_hierarchy()) return false;
    return true;
  }
};

}  // namespace nestward
