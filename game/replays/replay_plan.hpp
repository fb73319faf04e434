#pragma once

#include <string>
#include <vector>

#include "engine/input/input_script.hpp"
#include "game/replays/run_record.hpp"

namespace eng {
class SaveStore;
}

namespace nestward::replays {

// What a replay needs to play a kept or shared run again: a save of its own (never the player's)
// holding the keys the run started from, the run flags as they stood, and the run's input.

// Writes the run's starting keys into `store`, which should be a fresh in-memory one.
void seed_replay_save(const RunStart& start, eng::SaveStore& store);
// Sets the eleven run flags as a fresh process has them, then the run's own.
void set_replay_flags(const RunStart& start);
// The run's input in script form, frames counted from the scene's load: the menu's start press
// (when it began there) and every tap.
std::vector<eng::ScriptEvent> replay_script(const RunRecord& run);

// "won at 153.2 m with 120 coins on frame 2400".
std::string describe(const RunOutcome& outcome);

}  // namespace nestward::replays
