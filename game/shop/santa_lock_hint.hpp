#pragma once

#include "engine/core/component.hpp"
#include "engine/core/game_object.hpp"

namespace nestward {

// On the Santa bird's locked view: while the gift is still on offer it says to open it; once the
// gift counts as got without the Santa bird (left before it opened), the page never comes back,
// so it says the gift was left instead.
class SantaLockHint : public eng::Component {
 public:
  eng::GameObject* open_hint = nullptr;
  eng::GameObject* left_hint = nullptr;

  void on_frame() override;
};

}  // namespace nestward
