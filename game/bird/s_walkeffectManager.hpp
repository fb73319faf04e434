#pragma once

#include "engine/core/component.hpp"
#include "engine/core/game_object.hpp"

namespace nestward {

// Shows the walking effect while the last thing touched was the ground.
class s_walkeffectManager : public eng::Component {
 public:
  eng::GameObject* walkEffect = nullptr;

  void on_frame() override;
  void on_contact(eng::GameObject& other) override;
};

}  // namespace nestward
