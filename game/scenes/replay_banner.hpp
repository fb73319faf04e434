#pragma once

namespace eng {
class Scene;
}

namespace nestward {

// The strip along the top that says what is on screen is a replay, not the player's own game,
// and that a tap skips to its end. Added over the loaded "GamePlay" scene's canvas.
void add_replay_banner(eng::Scene& scene);
// The replay has reached the run's end: nothing is left to skip.
void set_replay_banner_ended(eng::Scene& scene);
// The replay ended otherwise than the run it plays: the banner says so, so it is not taken for it.
void set_replay_banner_mismatch(eng::Scene& scene);

}  // namespace nestward
