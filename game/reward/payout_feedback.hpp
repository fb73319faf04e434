#pragma once

#include <cstdint>

#include "engine/audio/audio_clip.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/core/component.hpp"
#include "engine/core/scene.hpp"
#include "game/reward/s_buttomBird.hpp"

namespace nestward {

// Shows and sounds each payment where it happens: a "+30" rising from the bird and a coin for
// every paid landing, a tick for every coin of the bonus phase. The rules pay a landing only when
// the feet touch ground after an egg, so a run that rides its last egg past a wall earns nothing
// there; heard and seen at the moment, the difference between two wins explains itself. It only
// watches the feet's count of paid landings and the saved coins: the stars and the counter keep
// their own rules.
class PayoutFeedback : public eng::Component {
 public:
  const s_buttomBird* feet = nullptr;
  eng::Template landing_pop;  // spawned over the bird
  eng::AudioSource* voice = nullptr;
  eng::ClipRef coin_audio;  // a paid landing
  eng::ClipRef tick_audio;  // a coin of the bonus phase

  void on_create() override;
  void on_frame() override;

 private:
  int32_t m_landings = 0;
  int32_t m_coins = 0;
};

}  // namespace nestward
