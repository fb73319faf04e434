/*
 * Reaches the shared AudioSystem through a component's scene and that scene's service registry.
 */
#include "engine/audio/audio_system.hpp"

#include "engine/core/component.hpp"
#include "engine/core/scene.hpp"

namespace eng {

AudioSystem& audio_of(const Component& asking) {
  return asking.scene().services().get<AudioSystem>();
}

}  // namespace eng
