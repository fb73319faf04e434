#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/core/component.hpp"
#include "engine/core/game_object.hpp"
#include "engine/ui/text.hpp"

// What the win panel shows besides the rules' own elements: the stars landing one by one, the
// coins of this run counted up, and the word that the last level closes the cycle.
namespace nestward {

// On the stars' group: the first time it is shown, the stars of the shown row pop in one after
// another, each gold one with a sound.
class StarsPopIn : public eng::Component {
 public:
  static constexpr float kFirstAt = 0.15f;
  static constexpr float kEvery = 0.3f;
  static constexpr float kPopSeconds = 0.18f;

  std::vector<eng::GameObject*> rows;  // star rows; only the shown one pops
  std::vector<int> filled;             // gold stars in each row
  float full_scale = 1.6f;
  eng::AudioSource* voice = nullptr;
  eng::ClipRef pop_audio;

  void on_create() override;
  void on_frame() override;
  int pops() const { return m_pops; }

 private:
  int64_t m_frames = -1;  // frames since first shown; below 0 not yet shown
  enum class Star : char { Waiting, Popping, Landed };
  std::vector<Star> m_stars;
  int m_pops = 0;
};

// On a label of the win panel: counts up to the coins earned since the scene was created.
class CoinCountUp : public eng::Component {
 public:
  static constexpr float kSeconds = 1.0f;

  void on_create() override;
  void on_frame() override;

 private:
  int32_t m_start = 0;
  float m_shown = 0.0f;
};

// On a label: the level number as players count it (level 0 is "LEVEL 1"); on the last level
// `last_text`, when one is given.
class LevelCaption : public eng::Component {
 public:
  std::string prefix = "LEVEL ";
  bool numbered = true;                      // the number follows the prefix
  std::string last_text;                     // shown instead on the last level of the cycle
  eng::GameObject* shown_on_last = nullptr;  // shown on the last level only

  void on_create() override;
  bool wants_frame() const override { return false; }
};

}  // namespace nestward
