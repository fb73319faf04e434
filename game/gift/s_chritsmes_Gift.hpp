#pragma once

#include <vector>

#include "engine/audio/audio_clip.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/core/component.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/routine.hpp"
#include "engine/core/scene.hpp"
#include "engine/ui/slider.hpp"
#include "game/state/bird_holds.hpp"
#include "game/state/shared_flags.hpp"

namespace nestward {

// The seasonal gift page: one press sets the gift shaking every 0.3 s, the fifteenth shake opens
// it and unlocks the Santa bird. When the gift was announced the bird waits until the page closes.
class s_chritsmes_Gift : public eng::Component, public flags::s_chritsmes_Gift_shared {
 public:
  s_chritsmes_Gift();

  eng::Slider* slider = nullptr;
  eng::GameObject* gift = nullptr;
  eng::GameObject* _santa_bird = nullptr;
  eng::Template _effect_gift;
  eng::ClipRef shake_audio;
  eng::GameObject* exit_bt = nullptr;
  std::vector<eng::GameObject*> menuPage_giftPage;  // [1] the gift page; [0] is not ours
  std::vector<eng::GameObject*> noti_gift;          // [0] the gift notification
  // The notice's words: [0] announce the gift, [1] say it was got already. Empty: as authored.
  std::vector<eng::GameObject*> noti_gift_words;
  eng::ClipRef reward_audio;
  // "Leave the gift?": it closes with the page, and at the unlock.
  eng::GameObject* leave_question = nullptr;
  eng::AudioSource* sound = nullptr;
  BirdHolds birdHolds;  // the menu and the notice are among them

  // Run state, fresh with every life of the scene.
  bool isDown = false;
  bool _shake = false;
  float value = 0.0f;
  bool giveThegift = false;

  void on_create() override;
  void on_frame() override;

  void unlockThegift_clickdown();
  void exit_giftpage();
  void go_to_menu();
  void disactivate_isDead();

 private:
  eng::Routine shake();
  void close_page();
};

}  // namespace nestward
