/*
 * Looks the pointer up among the services of the asking component's scene.
 */
#include "engine/input/pointer_frame.hpp"

#include "engine/core/component.hpp"
#include "engine/core/scene.hpp"

namespace eng {

const PointerFrame& pointer_of(const Component& asking) {
  return asking.scene().services().get<PointerFrame>();
}

}  // namespace eng
