#pragma once

#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/scene.hpp"
#include "game/state/shared_flags.hpp"

namespace nestward {

// The win presentation: the effect at once, then stars, their animation, the best score and the
// buttons, each one handing over to the next by a delayed call.
class s_winManager : public eng::Component, public flags::s_winManager_shared {
 public:
  s_winManager();

  eng::Template win_effect;
  std::vector<eng::GameObject*> win_Stuff;  // by WinStuff: the stars, the best score, the buttons

  void on_frame() override;

  void activeStars();
  void activeStarsanim();
  void showHigh_score();
  void active_Buttons();
};

}  // namespace nestward
