#pragma once

#include <array>

#include "engine/audio/audio_clip.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/core/component.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/scene.hpp"
#include "engine/physics/rigid_body.hpp"
#include "engine/ui/slider.hpp"
#include "engine/ui/text.hpp"
#include "game/state/shared_flags.hpp"

namespace nestward {

class TapRefusal;

// The player's bird: runs right by itself once started, lays an egg on each release, keeps the
// distance and the best distance, dies on deadly walls or when the feet ask for it, and picks up
// the Z O M B I E letters.
class s_birdMovement : public eng::Component, public flags::s_birdMovement_shared {
 public:
  s_birdMovement();

  std::array<eng::Slider*, 8> slider_Count{};  // index n: progress of level n
  // 0: distance while running; 1: label 0 one frame late; 2, 4: best distance; 3: distance.
  std::array<eng::Text*, 5> score_coins_birdsCount{};
  float Speed = 0.0f;  // authored with the scene; 0 leaves the bird standing
  eng::Template eggs;
  eng::GameObject* Die_effect = nullptr;
  std::array<eng::GameObject*, 2> levelDs_RestartDs{};  // by LevelOrRestart
  eng::Template zombie_cl_effect;
  eng::ClipRef birdCameout_Audio;
  eng::ClipRef letters_collect_audio;
  eng::GameObject* loading_reward_icon = nullptr;
  // Answers a tap of a running bird that lays no egg; optional.
  TapRefusal* refusal = nullptr;

  // Run state, fresh with every load of the scene.
  eng::AudioSource* soundClick = nullptr;
  eng::RigidBody* _rb = nullptr;
  eng::GameObject* eggsout_Pos = nullptr;
  bool Hitlimit = false;  // the bird was at least 0.8 high at the end of the last alive frame
  float score = 0.0f;
  float highScore = 0.0f;
  float speedX = 3.0f;

  void on_create() override;
  void on_frame() override;
  void on_contact(eng::GameObject& other) override;
  void on_overlap(eng::GameObject& other) override;

  void show_Restart();

 private:
  void apply_level_settings(int32_t level);
  void update_best_distance();
  void lay_egg();
  void die();
  void collect_letter(eng::GameObject& letter, const char* progress);
};

}  // namespace nestward
