#include "engine/audio/audio_source.hpp"

#include "engine/audio/audio_system.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/scene.hpp"

namespace eng {

void AudioSource::play_once(const ClipRef& what) {
  if (!what) return;
  // A run without sound offers no audio system; the source then stays quiet.
  if (auto* audio = scene().services().find<AudioSystem>()) audio->play(*what, pitch, volume);
}

void AudioSource::on_enabled_changed() {
  if (enabled() && play_when_switched_on && clip && has_object()) play();
}

}  // namespace eng
