/*
 * Answers lookups on the bird table: whether the saved keys own a bird, and which slot a saved
 * code or buy operation belongs to.
 */
#include "game/shop/bird_catalogue.hpp"

#include <stdexcept>
#include <string>

#include "engine/store/key_store.hpp"

namespace nestward {

bool owns(const eng::KeyStore& store, const ShopBird& bird) {
  switch (bird.unlock) {
    case Unlock::Always:
      return true;
    case Unlock::Letters:
      return store.get_string(bird.owned_key) == "ZOMBIE";
    case Unlock::Bought:
    case Unlock::Gift:
      // The value must match exactly: the free bird needs 22 under its key, so a saved 1 doesn't
      // own it.
      return store.get_int(bird.owned_key) == bird.owned_value;
  }
  return false;
}

int slot_of_select_code(int32_t code) {
  for (size_t slot = 0; slot < kShopBirds.size(); ++slot) {
    // Codes and slots diverge: code 6 is slot 5.
    if (kShopBirds[slot].select_code == code) return static_cast<int>(slot);
  }
  return -1;
}

int slot_of_buy(std::string_view buy_operation) {
  for (size_t slot = 0; slot < kShopBirds.size(); ++slot) {
    const char* sells = kShopBirds[slot].name_of_buy;
    // Birds that aren't sold have a null name, which must not reach the comparison.
    if (sells && buy_operation == sells) return static_cast<int>(slot);
  }
  throw std::invalid_argument("no bird is sold by " + std::string(buy_operation));
}

}  // namespace nestward
