#pragma once

// The physical design of play, in metres: what the scene authors and what the physics floor
// benchmark rebuilds with bare Box2D.
namespace nestward::play_physics {

inline constexpr float kGravity = -20.0f;  // the world's pull, m/s² down
inline constexpr float kBirdSize = 0.8f;   // m, the bird's square box
// The bottom bird, under it: as wide as the bird on top, with both lower corners cut away and no
// friction, so an edge up to the feet's height slides the bird up over it and it never hangs on
// a lip with nothing that kills it. A square corner would catch even on the seam of two boxes.
inline constexpr float kFeetWidth = kBirdSize;
inline constexpr float kFeetHeight = 0.2f;  // m
inline constexpr float kFeetBevel = 0.2f;   // m, across and up at each lower corner
inline constexpr float kFeetBelow = 0.5f;   // m, feet centre below the bird's centre
// The feet grip only while the bird is halted (nothing sets its velocity then), so that it comes
// to rest on the floor instead of sliding on into a wall or spikes; in the air it flies on.
inline constexpr float kHaltedFriction = 0.6f;  // Box2D's friction coefficient, no unit
// Where the bird stands at the start: its sole on the floor, so the first touch of the floor is
// over before the run starts and no landing is paid for it.
inline constexpr float kStandHeight = kFeetBelow + kFeetHeight / 2;
inline constexpr float kOutletBelow = 0.55f;  // m below the bird's centre: where eggs are laid
inline constexpr float kEggHeight = 0.6f;     // m
inline constexpr float kEggWidth = kEggHeight * 0.8f;
inline constexpr float kSpeedMultiplier = 60.0f;  // `Speed`, 1/s: times the frame time gives 1
inline constexpr float kSafeSkin = 0.15f;         // m, the safe top of a block
// The safe top starts this far behind the block's deadly face, further than it is thick: a bird
// low enough to meet the top's edge meets the face first (and dies) or slides up onto it.
inline constexpr float kSafeSkinSetBack = 0.2f;  // m
inline constexpr float kLowHeight = 0.18f;       // m, spikes and the finish threshold

}  // namespace nestward::play_physics
