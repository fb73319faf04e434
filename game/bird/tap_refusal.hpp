#pragma once

#include "engine/audio/audio_clip.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/core/component.hpp"
#include "engine/core/game_object.hpp"

namespace nestward {

// A tap that lays no egg answers all the same: a small red "no" pops over the bird and shakes
// its head, with a dull double knock, so the player learns why nothing came out (too high, not
// yet on the course, the finish ahead, the tutorial still to read).
class TapRefusal : public eng::Component {
 public:
  static constexpr float kShowSeconds = 0.45f;

  eng::GameObject* mark = nullptr;    // the "no" sign, hidden until a refusal
  eng::AudioSource* voice = nullptr;  // its own source: the egg's pitch never colours it
  eng::ClipRef refused_audio;
  eng::GameObject* tutorial_panel = nullptr;   // a tap beside its button is refused too
  eng::GameObject* tutorial_button = nullptr;  // wags then, pointing at what to press

  // The bird's release laid no egg.
  void refuse();
  int refusals() const { return m_refusals; }

  void on_frame() override;

 private:
  float m_left = 0.0f;         // seconds the mark still shows
  float m_button_left = 0.0f;  // seconds the tutorial's button still wags
  eng::Vec3 m_button_home;
  int m_refusals = 0;
};

}  // namespace nestward
