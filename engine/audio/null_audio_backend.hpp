#pragma once

#include <string>

#include "engine/audio/audio_backend.hpp"

namespace eng {

// Plays nothing and remembers what it was asked to play: headless runs count sounds with it and
// tests check which clip went out with which pitch and gain.
class NullAudioBackend final : public AudioBackend {
 public:
  void play(const AudioClip& clip, float pitch, float gain) override;
  void set_master_volume(float volume) override { m_master_volume = clamp_unit(volume); }
  float master_volume() const override { return m_master_volume; }
  void pause_all(bool paused) override { m_paused = paused; }

  int plays() const { return m_plays; }
  // As passed to play(), before any clamping, so tests see what the caller really asked for.
  float last_pitch() const { return m_last_pitch; }
  float last_gain() const { return m_last_gain; }
  const std::string& last_clip() const { return m_last_clip; }
  bool paused() const { return m_paused; }

 private:
  int m_plays = 0;
  float m_last_pitch = 1.0f;
  float m_last_gain = 1.0f;
  std::string m_last_clip;
  float m_master_volume = 1.0f;
  bool m_paused = false;
};

}  // namespace eng
