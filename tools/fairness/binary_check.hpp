#pragma once

// Plays a tap list through the real game binary, headless, on the save every level script is
// made for, and reads how the run ended from its report: the check that the in-process runs of
// the level tools are what a player of the binary meets.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

#include "tools/level_game.hpp"

namespace nestward::fairness {

// The end of the run after `frames` frames, or nothing when the binary did not run or report.
std::optional<level_tools::RunEnd> run_in_binary(const std::filesystem::path& binary,
                                                 const std::filesystem::path& work_dir, int level,
                                                 const std::vector<int64_t>& taps, int64_t frames);

}  // namespace nestward::fairness
