#pragma once

// The physical design of play, in metres: what the scene authors and what the physics floor
// benchmark rebuilds with bare Box2D.
namespace nestward::play_physics {

inline constexpr float kBirdSize = 0.8f;   // the bird's box
inline constexpr float kFeetWidth = 0.6f;  // the bottom bird, under it
inline constexpr float kFeetHeight = 0.2f;
inline constexpr float kFeetBelow = 0.5f;     // feet centre below the bird's centre
inline constexpr float kOutletBelow = 0.55f;  // where eggs are laid
inline constexpr float kEggHeight = 0.6f;
inline constexpr float kEggWidth = kEggHeight * 0.8f;
inline constexpr float kSpeedMultiplier = 60.0f;  // `Speed`: times the frame time gives 1
inline constexpr float kSafeSkin = 0.15f;         // the safe top of a block
inline constexpr float kLowHeight = 0.18f;        // spikes and the finish threshold

}  // namespace nestward::play_physics
