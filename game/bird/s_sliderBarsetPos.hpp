#pragma once

#include "engine/core/component.hpp"
#include "engine/core/game_object.hpp"

namespace nestward {

// Keeps the reward slider pinned to this object.
class s_sliderBarsetPos : public eng::Component {
 public:
  eng::GameObject* rewardCount_slider = nullptr;

  void on_frame() override;
};

}  // namespace nestward
