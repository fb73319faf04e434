#pragma once

#include <iosfwd>

#include "app/options.hpp"

namespace nestward::app {

// Exit codes of the program.
inline constexpr int kExitOk = 0;
inline constexpr int kExitFailure = 1;  // the game could not go on (save locked, bad level, ...)
inline constexpr int kExitUsage = 2;    // the command line was wrong

// One run of the game: opens the save, builds the engine and scenes, runs windowed or headless,
// and at the end writes the recording, screenshot and report it was asked for.
int run_game(const Options& options, const char* argv0, std::ostream& out, std::ostream& err);

}  // namespace nestward::app
