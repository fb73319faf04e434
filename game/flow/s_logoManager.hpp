#pragma once

#include "engine/anim/frame_motion.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/core/component.hpp"

namespace nestward {

// The launch splash: resets the keys that make the game open on its menu, plays its sound and
// animation after a short pause, then hands over to the gameplay scene.
class s_logoManager : public eng::Component {
 public:
  s_logoManager();

  eng::AudioSource* vorrimo_txt = nullptr;
  eng::FrameMotion* canvesAnim = nullptr;

  void on_create() override;

 private:
  void activeSound();
  void loadScene();
};

}  // namespace nestward
