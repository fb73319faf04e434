#pragma once

#include "engine/audio/audio_clip.hpp"
#include "engine/core/component.hpp"

namespace eng {

// Plays clips once, over whatever it played before. Switched on, it plays its own clip.
class AudioSource : public Component {
 public:
  AudioSource() = default;
  explicit AudioSource(ClipRef clip, bool starts_enabled = true) : clip(std::move(clip)) {
    set_enabled(starts_enabled);
  }
  ClipRef clip;
  float pitch = 1.0f;
  float volume = 1.0f;
  bool play_when_switched_on = true;

  void play_once(const ClipRef& what);
  void play() { play_once(clip); }
  bool wants_frame() const override { return false; }

 protected:
  void on_enabled_changed() override;
};

}  // namespace eng
