#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "game/state/keys.hpp"

namespace eng {
class KeyStore;
}

namespace nestward {

// How a bird comes to be owned.
enum class Unlock {
  Always,   // the starting bird
  Bought,   // for coins in the shop (or for nothing: the free one)
  Gift,     // the seasonal gift's fifteenth shake saves "SANTA" = 1
  Letters,  // the letters Z-O-M-B-I-E picked up in the levels
};

// One bird of the shop. Its slot is its index in the catalogue, in `birds` and in `camS`; none of
// the other numbers follows the slot, so each is written down here and read from here only.
struct ShopBird {
  const char* name_of_select;  // the select operation, and its control's name
  int32_t select_code;         // what "selectBird" saves for it (no bird saves 5)
  Unlock unlock;
  // Owned when this saved key holds this value ("ZOMBIE" holds the whole word instead).
  const char* owned_key;
  int32_t owned_value;
  const char* name_of_buy;  // the buy operation and its control; null when not sold
  int32_t price;            // coins; 0 for the free bird
  int sale_view;            // its for-sale view in `shopDesigns` (owned view next); -1 for none
  int buy_button;           // its gated button in `buy_Buttons`; -1 for none
};

inline constexpr std::array<ShopBird, 8> kShopBirds = {{
    {"Bird1_select", 0, Unlock::Always, nullptr, 0, nullptr, 0, -1, -1},
    {"Bird2_select", 1, Unlock::Bought, keys::buyBird1, 1, "Bird2_BUY", 500, 0, 0},
    {"Bird3_select", 2, Unlock::Bought, keys::buyBird22, 22, "Bird3_BUY", 0, 6, -1},
    {"Bird4_select", 3, Unlock::Bought, keys::buyBird2, 2, "Bird4_BUY", 1500, 2, 1},
    {"Bird5_select", 4, Unlock::Bought, keys::buyBird3, 3, "Bird5_BUY", 3000, 4, 2},
    {"Bird_Sceletone_select", 6, Unlock::Bought, keys::buyBird4, 4, "Bird_Sceletone_BUY", 5000, 8,
     3},
    {"Bird_Santa_select", 7, Unlock::Gift, keys::SANTA, 1, nullptr, 0, -1, -1},
    {"Bird_Zombie_select", 8, Unlock::Letters, keys::ZOMBIE, 0, nullptr, 0, -1, -1},
}};

inline constexpr int kStartingBird = 0;
inline constexpr int kFreeBird = 2;
inline constexpr int kSantaBird = 6;
inline constexpr int kZombieBird = 7;

// Each slot's pair in `shopDesigns2`: its select control, then its selected mark.
constexpr size_t select_view(int slot) {
  return 2 * static_cast<size_t>(slot);
}
constexpr size_t selected_mark(int slot) {
  return 2 * static_cast<size_t>(slot) + 1;
}

// Whether the saved keys own the bird: a missing key, or any other value, does not.
bool owns(const eng::KeyStore& store, const ShopBird& bird);

// The slot whose "selectBird" code this is, -1 for a code no bird has.
int slot_of_select_code(int32_t code);
// The slot of the bird this buy operation sells; an operation no bird has throws.
int slot_of_buy(std::string_view buy_operation);

}  // namespace nestward
