#pragma once

#include <cstdint>

#include "engine/audio/audio_backend.hpp"
#include "engine/audio/audio_clip.hpp"

namespace eng {

class Component;

// The game's single entry to sound: counts plays and carries the master volume to the backend.
class AudioSystem {
 public:
  explicit AudioSystem(AudioBackend& backend) : m_backend(&backend) {}
  void play(const AudioClip& clip, float pitch, float volume) {
    ++m_plays;
    m_backend->play(clip, pitch, volume);
  }
  void set_master_volume(float volume) { m_backend->set_master_volume(volume); }
  float master_volume() const { return m_backend->master_volume(); }
  int64_t plays() const { return m_plays; }
  AudioBackend& backend() const { return *m_backend; }

 private:
  AudioBackend* m_backend;
  int64_t m_plays = 0;
};

// The sound of the run that the component's scene belongs to.
AudioSystem& audio_of(const Component& asking);

}  // namespace eng
