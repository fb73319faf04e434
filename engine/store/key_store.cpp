/*
 * Finds the key store among the services of the component's scene.
 */
#include "engine/store/key_store.hpp"

#include "engine/core/component.hpp"
#include "engine/core/scene.hpp"

namespace eng {

KeyStore& store_of(const Component& asking) {
  return asking.scene().services().get<KeyStore>();
}

}  // namespace eng
