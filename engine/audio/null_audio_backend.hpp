#pragma once

#include <string>

#include "engine/audio/audio_backend.hpp"

namespace eng {

// Plays nothing and remembers what it was asked to play: headless runs count sounds with it and
// tests check which clip went out with which pitch and gain.
class NullAudioBackend final : public AudioBackend {
 public:
  void play(const AudioClip& clip, float pitch, float gain) override;
  void set_master_volume(float volume) override { master_volume_ = clamp_unit(volume); }
  float master_volume() const override { return master_volume_; }
  void pause_all(bool paused) override { paused_ = paused; }

  int plays() const { return plays_; }
  // As passed to play(), before any clamping, so tests see what the caller really asked for.
  float last_pitch() const { return last_pitch_; }
  float last_gain() const { return last_gain_; }
  const std::string& last_clip() const { return last_clip_; }
  bool paused() const { return paused_; }

 private:
  int plays_ = 0;
  float last_pitch_ = 1.0f;
  float last_gain_ = 1.0f;
  std::string last_clip_;
  float master_volume_ = 1.0f;
  bool paused_ = false;
};

}  // namespace eng
