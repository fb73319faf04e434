#pragma once

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_clip.hpp"

namespace eng {

// Where clips end up: a sound device, or a recorder for headless runs and tests.
class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  // Plays the clip once, overlapping anything already playing. pitch 1 plays as recorded, 2 an
  // octave up and twice as fast; gain is 0..1. The master volume scales everything.
  virtual void play(const AudioClip& clip, float pitch, float gain) = 0;
  virtual void set_master_volume(float volume) = 0;  // 0..1, clamped
  virtual float master_volume() const = 0;
  // Window minimised or focus lost: hold what is playing and drop new plays until resumed.
  virtual void pause_all(bool paused) { (void)paused; }
};

// Range guards shared by the backends, so a stray value from a slider or a random pitch never
// reaches a device as something it rejects.
inline float clamp_unit(float value) {
  if (std::isnan(value)) return 0.0f;
  return std::clamp(value, 0.0f, 1.0f);
}

inline constexpr float kMinPitch = 1.0f / 32.0f;
inline constexpr float kMaxPitch = 8.0f;

inline float clamp_pitch(float pitch) {
  if (std::isnan(pitch)) return 1.0f;
  return std::clamp(pitch, kMinPitch, kMaxPitch);
}

}  // namespace eng
