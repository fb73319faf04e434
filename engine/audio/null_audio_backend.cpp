#include "engine/audio/null_audio_backend.hpp"

namespace eng {

void NullAudioBackend::play(const AudioClip& clip, float pitch, float gain) {
  // Every request counts, muted or paused alike: the count is what the game asked to hear.
  ++m_plays;
  m_last_pitch = pitch;
  m_last_gain = gain;
  m_last_clip = clip.name;
}

}  // namespace eng
