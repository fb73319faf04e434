#include "engine/audio/audio_source.hpp"

#include "engine/runtime/engine.hpp"
#include "engine/core/game_object.hpp"

namespace eng {

void AudioSource::play_once(const ClipRef& what) {
  if (what) engine().audio().play(*what, pitch, volume);
}

void AudioSource::on_enabled_changed() {
  if (enabled() && play_when_switched_on && clip && has_object()) play();
}

}  // namespace eng
