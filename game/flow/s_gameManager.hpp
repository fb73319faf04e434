#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/core/component.hpp"
#include "engine/core/game_object.hpp"
#include "engine/ui/button.hpp"
#include "game/state/bird_holds.hpp"

namespace nestward {

// Steers each load of the gameplay scene: menu or straight into play, the saved level's layout,
// the panels, restarts and level changes (each a scene reload), the rating prompt and the links.
class s_gameManager : public eng::Component {
 public:
  s_gameManager();

  std::string facebookLink;
  std::string link_to_game;
  eng::Button* Coin_20_BT = nullptr;
  std::array<eng::GameObject*, 8> buttonsNEXT{};    // next-level control of level n
  std::array<eng::GameObject*, 8> levels_design{};  // layout of level n
  std::array<eng::GameObject*, 3> menuDesigns{};    // by MenuDesign: menu, shop, play
  eng::GameObject* rate_page_ob = nullptr;
  std::vector<eng::GameObject*> rate_coll;  // only element 0 is used
  eng::ClipRef die_audio;
  eng::ClipRef click_sound;
  eng::AudioSource* soundClick = nullptr;
  BirdHolds birdHolds;  // the rating prompt is one of them
  // [0] the level view, hidden, and [1] the restart page, shown, after a halt at the finish.
  std::array<eng::GameObject*, 2> levelDs_RestartDs{};

  void on_create() override;
  void on_frame() override;
  void on_quit() override;

  void backMenu();
  void Restart_level();
  void sound_clickBT();
  void clickedTostart();
  void openShop();
  void closeShop();
  void nextLevel();
  void nextLevel2();
  void nextLevel3();
  void nextLevel4();
  void nextLevel5_6();
  void nextLevel6_7();
  void nextLevel7_8();
  void restartLevels();
  void OpenFacebook();
  void rate();
  void later();

 private:
  bool on_level(int32_t guard) const;
  void play_level(int32_t next);
  void reload_scene();
  void show_Restart_after_halt();
  void close_rate_prompt();
  void end_prompt_hold();
};

}  // namespace nestward
