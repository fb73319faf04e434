#pragma once

#include <string>

#include "engine/base/math.hpp"

namespace eng {

// The card over a held game, in canvas pixels. It may carry one switch, which a finger or the
// keys work without ending the pause; the renderer draws it where the engine looks for presses.
namespace pause_card {

inline constexpr Vec2 kCentre{640.0f, 360.0f};
inline constexpr Vec2 kSize{560.0f, 240.0f};
inline constexpr Vec2 kSizeWithSwitch{560.0f, 350.0f};
// Below the hint, clear of the middle of the screen, where a tap plays on as it always has.
inline constexpr Vec2 kSwitchCentre{640.0f, 522.0f};
inline constexpr Vec2 kSwitchSize{300.0f, 84.0f};

inline bool on_switch(Vec2 point) {
  return point.x >= kSwitchCentre.x - kSwitchSize.x / 2 &&
         point.x <= kSwitchCentre.x + kSwitchSize.x / 2 &&
         point.y >= kSwitchCentre.y - kSwitchSize.y / 2 &&
         point.y <= kSwitchCentre.y + kSwitchSize.y / 2;
}

}  // namespace pause_card

// How the card's switch looks this frame.
struct PauseSwitchLook {
  std::string label;
  bool on = false;
  bool focused = false;  // the keys' ring is on it
  friend bool operator==(const PauseSwitchLook&, const PauseSwitchLook&) = default;
};

}  // namespace eng
