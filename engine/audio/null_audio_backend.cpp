#include "engine/audio/null_audio_backend.hpp"

namespace eng {

void NullAudioBackend::play(const AudioClip& clip, float pitch, float gain) {
  // Every request counts, muted or paused alike: the count is what the game asked to hear.
  ++plays_;
  last_pitch_ = pitch;
  last_gain_ = gain;
  last_clip_ = clip.name;
}

}  // namespace eng
