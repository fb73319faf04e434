#pragma once

#include <vector>

#include "engine/core/component.hpp"
#include "engine/ui/text.hpp"

namespace nestward {

// WATCH and SHARE on the win and restart cards, and the best runs card's eight WATCH controls.
// They show only where the program offers replays (a ReplayDesk service) and there is a run to
// watch; a press asks the desk, which plays the replay outside this scene.
class ReplayButtons : public eng::Component {
 public:
  std::vector<eng::GameObject*> watch_controls;  // watchRun, watchRun#2, ...
  std::vector<eng::GameObject*> share_controls;  // shareRun, shareRun#2, ...
  std::vector<eng::Text*> share_notes;           // under the share controls
  std::vector<eng::GameObject*> best_controls;   // watchBest0 .. watchBest7, by level
  eng::GameObject* best_card_control = nullptr;  // the menu's BEST RUNS
  eng::GameObject* best_card = nullptr;

  ReplayButtons();
  void on_frame() override;

  void watchRun();
  void shareRun();
  void openBestRuns();
  void closeBestRuns();
  void watchBest(int level);
};

}  // namespace nestward
