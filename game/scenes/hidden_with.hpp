#pragma once

#include "engine/core/component.hpp"
#include "engine/core/game_object.hpp"

namespace nestward {

// Hides `target` whenever `source` is hidden: for a piece drawn with an object it is not a child
// of, such as the egg pips that ride over the bird, which must go when the bird does. It never
// shows the target, which keeps its own rules while the source is shown (the letter reveal hides
// and shows the pips). It sits on an object that is always shown, since a hidden object's
// components do not run.
class HiddenWith : public eng::Component {
 public:
  const eng::GameObject* source = nullptr;
  eng::GameObject* target = nullptr;

  void on_frame() override {
    if (!source->shown_in_hierarchy() && target->shown()) target->set_shown(false);
  }
};

}  // namespace nestward
