#pragma once

namespace eng {
class Scene;
class Text;
}  // namespace eng

namespace nestward {

// The strip along the top that says what is on screen is a replay, not the player's own game,
// and that a tap skips to its end. Added over the loaded "GamePlay" scene's canvas; returns its
// hint line, which the calls below change (none for a scene without a canvas).
eng::Text* add_replay_banner(eng::Scene& scene);
// The replay has reached the run's end: nothing is left to skip.
void set_replay_banner_ended(eng::Text* hint);
// The replay ended otherwise than the run it plays: the banner says so, so it is not taken for it.
void set_replay_banner_mismatch(eng::Text* hint);

}  // namespace nestward
