// Faults a player met in a run, played through the real binary on a save seeded the way the
// level scripts expect: one death per death, the holds that keep the bird still, and a damaged
// saved level.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "cli_runner.hpp"

namespace {

using test_support::lists;
using test_support::run_script;
using test_support::seed_in_play;
using test_support::TempDir;

std::vector<std::string> script_lines(const std::string& file) {
  std::ifstream in(test_support::source_path(file));
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

TEST(RunFaults, AWallDeathRunsTheDeathSequenceOnce) {
  TempDir dir;
  seed_in_play(dir.path, 0);
  const auto run = run_script(dir.path, script_lines("assets/levels/level0.lose-wall.script"), 900);
  ASSERT_EQ(run.exit_code, 0) << run.output;
  const auto& r = run.report;
  EXPECT_EQ(r["player"]["shown"], false);
  EXPECT_EQ(r["counts"]["vibrations"], 1);
  EXPECT_TRUE(lists(r["controls"], "Restart_level#2")) << r["controls"];
}

}  // namespace
