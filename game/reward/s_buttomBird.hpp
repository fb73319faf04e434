#pragma once

#include <cstdint>
#include <vector>

#include "engine/audio/audio_clip.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/core/component.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/routine.hpp"
#include "engine/render/camera_rig.hpp"
#include "engine/ui/text.hpp"
#include "game/state/shared_flags.hpp"

namespace nestward {

// The bird's feet: its landings pay coins, feed the stars and the bonus phase, and its touch of the
// finish or the spikes ends the run. It also keeps the coin counter in step with the save.
class s_buttomBird : public eng::Component, public flags::s_buttomBird_shared {
 public:
  s_buttomBird();

  static constexpr int32_t kLandingCoins = 30;  // what a paid landing pays
  // The finish camera's rank once the finish switches it on: above every bird's rig (0).
  static constexpr int kFinishCameraPriority = 10;

  eng::GameObject* loading_icon = nullptr;
  std::vector<eng::GameObject*> collectedBirds;  // element i: i + 1 paid landings toward the bonus
  eng::GameObject* level_Design = nullptr;
  eng::GameObject* effectWaling = nullptr;
  std::vector<eng::GameObject*> stars_Collected;
  std::vector<eng::GameObject*> stars_win;
  eng::GameObject* postProccising = nullptr;
  eng::Text* great_Txt = nullptr;
  eng::Text* coins = nullptr;
  eng::CameraRig* virtualCam = nullptr;
  eng::ClipRef birdWin_audio;

  eng::AudioSource* soundClick = nullptr;

  // Run state, fresh with every load of the scene.
  bool isShot = true;
  bool startEffect = false;
  int32_t changeEffect = 0;
  int32_t countCollectedBirds = 0;
  int32_t countEggs_img = 0;
  bool countRewardtime = false;
  float countRewardtimeINT = 0.0f;

  void on_create() override;
  void on_frame() override;
  void on_contact(eng::GameObject& other) override;

  void DS_postProccising();
  eng::Routine shootAfter1sc();

 private:
  void show_coins();
  void set_stars(bool first, bool second, bool third);
};

}  // namespace nestward
