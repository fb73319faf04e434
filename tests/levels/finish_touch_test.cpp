// The end of a run as a finger meets it: a win is touched once, and a halted bird stays put.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <functional>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "cli_runner.hpp"
#include "engine/core/scene.hpp"
#include "engine/input/input_script.hpp"
#include "engine/ui/text.hpp"
#include "game/bird/s_birdMovement.hpp"
#include "game/state/format.hpp"
#include "tools/level_game.hpp"

namespace {

using namespace nestward;
using namespace nestward::level_tools;

std::filesystem::path level_file(int level, const std::string& suffix) {
  return test_support::source_path("assets/levels/level" + std::to_string(level) + suffix);
}

std::vector<int64_t> script_taps(const std::filesystem::path& script) {
  std::vector<int64_t> taps;
  for (const auto& e : eng::load_input_script(script))
    if (e.action == eng::ScriptAction::Tap) taps.push_back(e.frame);
  return taps;
}

// A finger's timing: every tap off by its own Gaussian error, still one release a frame.
std::vector<int64_t> jittered(const std::vector<int64_t>& taps, uint32_t seed) {
  std::mt19937 random(seed);
  std::normal_distribution<float> error(0.0f, 4.0f);
  std::vector<int64_t> out(taps.size());
  for (size_t i = 0; i < taps.size(); ++i) {
    out[i] = std::max<int64_t>(0, taps[i] + std::lround(error(random)));
    if (i > 0) out[i] = std::max(out[i], out[i - 1] + 1);
  }
  return out;
}

struct WinTouches {
  bool won = false;
  int vibrations = 0;  // one for every time the feet touched the finish
};

// Plays the taps to the win and four seconds on, the whole win presentation.
WinTouches play_to_win(const Resources& resources, int level, const std::vector<int64_t>& taps) {
  LevelGame game(resources, level);
  size_t next = 0;
  int64_t won_at = -1;
  while (game.frame() < 60 * 120) {
    while (next < taps.size() && taps[next] <= game.frame()) {
      game.tap();
      ++next;
    }
    game.step();
    if (won_at < 0 && game.won()) won_at = game.frame();
    if (won_at >= 0 && game.frame() - won_at >= 240) break;
    if (won_at < 0 && game.halted()) break;  // dead or stopped at the gate: not a win
  }
  return {won_at >= 0, static_cast<int>(game.engine().device().vibrations())};
}

class FinishTouch : public ::testing::TestWithParam<int> {};

// A bird's feet used to bounce on the finish's threshold about one win in nine, and every touch
// is a win by the rules: a second vibration, fanfare and burst.
TEST_P(FinishTouch, ThreeHundredJitteredWinsTouchTheFinishOnceEach) {
  const int level = GetParam();
  const auto taps = script_taps(level_file(level, ".solution"));
  ASSERT_FALSE(taps.empty());
  constexpr size_t kWins = 300;
  constexpr size_t kBatch = 200;
  constexpr size_t kMostRuns = 2000;
  const unsigned threads = std::clamp(std::thread::hardware_concurrency(), 1u, 4u);
  std::vector<Resources> per_thread;
  for (unsigned t = 0; t < threads; ++t)
    per_thread.push_back(load_resources(test_support::source_path("assets")));

  std::vector<WinTouches> runs;
  size_t wins = 0;
  while (wins < kWins && runs.size() < kMostRuns) {
    const size_t first = runs.size();
    runs.resize(first + kBatch);
    std::atomic<size_t> next{first};
    std::vector<std::thread> workers;
    for (const Resources& resources : per_thread) {
      workers.emplace_back([&, resources] {
        for (size_t i = next++; i < first + kBatch; i = next++) {
          runs[i] = play_to_win(resources, level, jittered(taps, static_cast<uint32_t>(i + 1)));
        }
      });
    }
    for (auto& w : workers) w.join();
    wins = static_cast<size_t>(
        std::count_if(runs.begin(), runs.end(), [](const WinTouches& r) { return r.won; }));
  }
  ASSERT_GE(wins, kWins) << "the solution wins too rarely under a finger's timing";

  size_t counted = 0;
  std::ostringstream doubles;
  for (size_t i = 0; i < runs.size() && counted < kWins; ++i) {
    if (!runs[i].won) continue;
    ++counted;
    if (runs[i].vibrations != 1) doubles << " run " << i << " (" << runs[i].vibrations << ")";
  }
  EXPECT_EQ(doubles.str(), "") << "wins that touched the finish more than once";
}

class HaltedBird : public ::testing::TestWithParam<int> {};

// An egg at the gate halts the run with the bird on its eggs, which have no friction: it used to
// glide on past the finish, off the end of the map and below the floor, the restart card's
// distance climbing all the while.
TEST_P(HaltedBird, ComesToRestNearWhereItHaltedAndTheCardSaysWhere) {
  const int level = GetParam();
  const Resources resources = load_resources(test_support::source_path("assets"));
  const LevelMap& map = resources->levels[static_cast<size_t>(level)];
  const auto taps = script_taps(level_file(level, ".lose-finish.script"));
  LevelGame game(resources, level);
  size_t next = 0;
  int64_t halted_at = -1;
  float halted_x = 0.0f;
  while (game.frame() < 60 * 120 && (halted_at < 0 || game.frame() - halted_at < 600)) {
    while (next < taps.size() && taps[next] <= game.frame()) {
      game.tap();
      ++next;
    }
    game.step();
    ASSERT_NE(game.bird(), nullptr) << "died at frame " << game.frame();
    if (halted_at < 0 && game.halted()) {
      halted_at = game.frame();
      halted_x = game.bird()->position().x;
    }
  }
  ASSERT_GE(halted_at, 0) << "never halted";
  EXPECT_FALSE(game.won()) << "dropped onto the finish after the halt";
  const eng::Vec3 rest = game.bird()->position();
  EXPECT_NEAR(rest.x, halted_x, 1.0f);
  EXPECT_LE(rest.x, map.max_x);
  EXPECT_GE(rest.y, floor_top(map));
  // At rest: the same place a second later, and the card says it.
  for (int i = 0; i < 60; ++i) game.step();
  EXPECT_FLOAT_EQ(game.bird()->position().x, rest.x);
  const auto* bird = game.bird()->get<s_birdMovement>();
  EXPECT_EQ(bird->score_coins_birdsCount[3]->text, no_decimals(rest.x));
  // The card says why the run stopped, where a crash's card cries OUCH!.
  const eng::Scene& scene = *game.engine().active_scene();
  EXPECT_TRUE(scene.find("Restart page")->shown_in_hierarchy());
  EXPECT_TRUE(scene.find("Halt words")->shown_in_hierarchy());
  EXPECT_FALSE(scene.find("Ouch")->shown_in_hierarchy());
  EXPECT_EQ(scene.find("Halt reason")->get<eng::Text>()->text, "An egg hit the flag.");
}

// A crash keeps its card: the bird is gone, and nothing on the card speaks of the flag.
TEST(RestartCard, ACrashCriesOuch) {
  const int level = 0;
  const auto taps = script_taps(level_file(level, ".lose-wall.script"));
  LevelGame game(load_resources(test_support::source_path("assets")), level);
  size_t next = 0;
  while (game.frame() < 60 * 20 && !game.dead()) {
    while (next < taps.size() && taps[next] <= game.frame()) {
      game.tap();
      ++next;
    }
    game.step();
  }
  ASSERT_TRUE(game.dead());
  for (int i = 0; i < 120; ++i) game.step();
  const eng::Scene& scene = *game.engine().active_scene();
  EXPECT_TRUE(scene.find("Restart page")->shown_in_hierarchy());
  EXPECT_TRUE(scene.find("Ouch")->shown_in_hierarchy());
  EXPECT_FALSE(scene.find("Halt words")->shown_in_hierarchy());
}

// The tutorial's panel names everything that ends a run, the finish's own rule among them, and
// the height limit that stops eggs.
TEST(TutorialPanel, NamesWhatEndsARunAndTheHeightLimit) {
  LevelGame game(load_resources(test_support::source_path("assets")), 0);
  std::string words;
  const std::function<void(const eng::GameObject&)> read = [&](const eng::GameObject& o) {
    if (const auto* text = o.get<eng::Text>()) words += text->text + "\n";
    for (const auto& child : o.children()) read(*child);
  };
  read(*game.engine().active_scene()->find("Tutorial panel"));
  for (const char* named :
       {"Red walls", "spikes", "low ceilings", "gaps", "flag", "height limit"}) {
    EXPECT_NE(words.find(named), std::string::npos) << named << " missing from:\n" << words;
  }
}

INSTANTIATE_TEST_SUITE_P(Levels, HaltedBird, ::testing::Range(0, 8),
                         [](const auto& info) { return "level" + std::to_string(info.param); });

INSTANTIATE_TEST_SUITE_P(Levels, FinishTouch, ::testing::Values(5, 6, 7),
                         [](const auto& info) { return "level" + std::to_string(info.param); });

}  // namespace
