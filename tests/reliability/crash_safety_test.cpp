// Kills the real game with SIGKILL in the middle of a level that commits the save every frame,
// and checks that what is left on disk is a whole, valid save the game had actually reached.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "app/script_feed.hpp"
#include "child_process.hpp"
#include "cli_runner.hpp"
#include "engine/input/input_script.hpp"
#include "engine/runtime/engine.hpp"
#include "engine/store/save_store.hpp"
#include "engine/store/sqlite_handle.hpp"
#include "game/levels/level_map.hpp"
#include "game/scenes/scene_registry.hpp"
#include "game/state/keys.hpp"
#include "game_harness.hpp"
#include "save_state.hpp"

namespace {

namespace fs = std::filesystem;
namespace keys = nestward::keys;
using reliability::ChildProcess;
using reliability::state_text;

constexpr int kKills = 200;
constexpr int kParallel = 8;
// Long enough for level 0's solution to win and the win panel to settle.
constexpr int64_t kReferenceFrames = 3000;
constexpr const char* kForever = "1000000000";

const fs::path kAssets = fs::path(NESTWARD_BINARY).parent_path() / "assets";
const fs::path kSolution = kAssets / "levels" / "level0.solution";

void seed(eng::SaveStore& store) {
  store.set_int(keys::level, 0);
  store.set_int(keys::isRestart, 1);
  store.set_int(keys::isTeacheing, 1);
  store.set_string(keys::gift, keys::gift_got);
  store.commit();
}

// Every state the save passes through when the game plays the solution: the same engine, scenes
// and script feed as the binary, in this process, recording the store after each frame.
struct Reference {
  std::set<std::string> states;
  std::string seeded;
  std::string settled;  // after the last frame
  std::string after_quit;
  int64_t last_change = 0;
};

Reference play_reference() {
  test_support::GameHarness h;
  seed(*h.store);
  nestward::register_game_scenes(h.engine, nestward::GameAssets{kAssets});
  h.engine.load_scene(nestward::names::gameplay_scene);
  nestward::app::ScriptFeed feed(eng::load_input_script(kSolution));

  Reference ref;
  std::string previous = state_text(h.store->entries());
  ref.seeded = previous;
  ref.states.insert(previous);
  while (h.engine.frame() < kReferenceFrames) {
    feed.feed(h.engine.frame(), h.engine.pointer());
    h.engine.step_frame();
    std::string now = state_text(h.store->entries());
    if (now != previous) ref.last_change = h.engine.frame();
    ref.states.insert(now);
    previous = std::move(now);
  }
  ref.settled = previous;
  h.engine.quit();
  ref.after_quit = state_text(h.store->entries());
  return ref;
}

std::vector<std::string> run_args(const fs::path& dir, const std::string& frames) {
  return {"--headless", "--frames", frames,     "--save-dir",      dir.string(),
          "--scene",    "GamePlay", "--script", kSolution.string()};
}

// Seeded before any child starts: a child forked while another thread holds a save open keeps
// that save's lock until it execs, and the game started on it would find it taken.
std::vector<std::unique_ptr<test_support::TempDir>> seeded_dirs(int count) {
  std::vector<std::unique_ptr<test_support::TempDir>> dirs;
  for (int i = 0; i < count; ++i) {
    dirs.push_back(std::make_unique<test_support::TempDir>());
    std::ostringstream warnings;
    seed(*eng::SaveStore::open(dirs.back()->path, warnings));
  }
  return dirs;
}

std::string integrity_of(const fs::path& file) {
  eng::sqlite::Db db = eng::sqlite::open(file.string(), SQLITE_OPEN_READWRITE);
  sqlite3_stmt* raw = nullptr;
  if (sqlite3_prepare_v2(db.get(), "PRAGMA integrity_check", -1, &raw, nullptr) != SQLITE_OK) {
    return sqlite3_errmsg(db.get());
  }
  eng::sqlite::Stmt stmt(raw);
  std::string result;
  while (sqlite3_step(stmt.get()) == SQLITE_ROW) {
    result += reinterpret_cast<const char*>(sqlite3_column_text(stmt.get(), 0));
  }
  return result;
}

enum class Phase { Seeded, Playing, Settled };

struct KillOutcome {
  std::string failure;  // empty when the save passed every check
  Phase phase = Phase::Seeded;
};

// What a killed run left in `dir`: a valid file that opens without complaint and holds a state
// the game reached at the end of a frame, with the keys a level in play keeps.
KillOutcome examine_save(const fs::path& dir, const Reference& ref, float level_length) {
  KillOutcome out;
  // The integrity check runs on a copy, so the game's own open below also sees the files
  // exactly as the kill left them (a raw open would replay and remove the log first).
  const fs::path raw = dir / "raw";
  fs::create_directory(raw);
  for (const char* name : {"save.db", "save.db-wal"}) {
    if (fs::exists(dir / name)) fs::copy_file(dir / name, raw / name);
  }
  if (const auto check = integrity_of(raw / "save.db"); check != "ok") {
    out.failure = "integrity_check: " + check;
    return out;
  }

  std::ostringstream warnings;
  std::unique_ptr<eng::SaveStore> store;
  try {
    store = eng::SaveStore::open(dir, warnings);
  } catch (const std::exception& e) {
    out.failure = std::string("the save does not open: ") + e.what();
    return out;
  }
  if (!warnings.str().empty()) {
    out.failure = "opening warned: " + warnings.str();
    return out;
  }
  const std::string state = state_text(store->entries());
  std::ostringstream bad;
  if (store->get_int(keys::level) != 0) bad << "level is " << store->get_int(keys::level) << "; ";
  if (store->get_int(keys::isRestart) != 1) bad << "isRestart is not 1; ";
  if (store->get_int(keys::coins) < 0) bad << "coins below 0; ";
  const float best = store->get_float(keys::highscore, 0.0f);
  if (!std::isfinite(best) || best < 0.0f || best > level_length)
    bad << "highscore " << best << "; ";
  if (!ref.states.contains(state)) bad << "a state the game never reached at a frame's end; ";
  if (!bad.str().empty()) out.failure = bad.str() + "saved: " + state;
  out.phase = state == ref.seeded    ? Phase::Seeded
              : state == ref.settled ? Phase::Settled
                                     : Phase::Playing;
  return out;
}

// Runs `job(i)` for i in [0, count) on a few threads at once; returns what each job threw.
template <class Job>
std::vector<std::string> run_parallel(int count, Job job) {
  std::vector<std::string> thrown(static_cast<size_t>(count));
  std::atomic<int> next{0};
  {
    std::vector<std::jthread> workers;
    for (int w = 0; w < kParallel; ++w) {
      workers.emplace_back([&] {
        for (int i = next++; i < count; i = next++) {
          try {
            job(i);
          } catch (const std::exception& e) {
            thrown[static_cast<size_t>(i)] = e.what();
          }
        }
      });
    }
  }
  return thrown;
}

void expect_none_thrown(const std::vector<std::string>& thrown) {
  for (size_t i = 0; i < thrown.size(); ++i) EXPECT_EQ(thrown[i], "") << "run " << i;
}

struct Calibration {
  std::chrono::microseconds median{};
  std::vector<std::string> end_states;
};

// Runs of `frames` frames left to finish, as many at once as the kills will use.
Calibration uninterrupted_runs(int64_t frames) {
  std::vector<std::chrono::microseconds> took(kParallel);
  Calibration c;
  c.end_states.resize(kParallel);
  const auto dirs = seeded_dirs(kParallel);
  expect_none_thrown(run_parallel(kParallel, [&](int i) {
    const fs::path& dir = dirs[static_cast<size_t>(i)]->path;
    const auto start = std::chrono::steady_clock::now();
    ChildProcess game(NESTWARD_BINARY, run_args(dir, std::to_string(frames)),
                      ChildProcess::Output::Discard);
    const int status = game.wait();
    took[i] = std::chrono::duration_cast<std::chrono::microseconds>(
        std::chrono::steady_clock::now() - start);
    c.end_states[i] = reliability::exit_code_of(status) == 0
                          ? reliability::saved_state(dir)
                          : "exit status " + std::to_string(status);
  }));
  std::sort(took.begin(), took.end());
  c.median = took[kParallel / 2];
  return c;
}

TEST(CrashSafety, KilledMidLevelTheSaveIsWholeAndAStateTheGameReached) {
  const Reference ref = play_reference();
  // Kills after the reference ends must still find a known state.
  ASSERT_LT(ref.last_change, kReferenceFrames - 300) << "the level had not settled";
  ASSERT_GT(ref.states.size(), 100u) << "the level should write its save on most frames";
  const float level_length = nestward::load_level_map(kAssets / "levels" / "level0.txt").max_x;

  // The replay above must predict the binary; how long runs take under this load spreads the
  // kills from the end of start-up to a little after the win.
  const auto startup = uninterrupted_runs(0);
  const auto whole = uninterrupted_runs(kReferenceFrames);
  for (const auto& end : whole.end_states) ASSERT_EQ(end, ref.after_quit);
  ASSERT_FALSE(testing::Test::HasFailure());

  std::mt19937 rng(424242);
  std::uniform_int_distribution<int64_t> delay_us(startup.median.count() * 3 / 4,
                                                  whole.median.count() * 9 / 8);
  std::vector<std::chrono::microseconds> delays(kKills);
  for (auto& d : delays) d = std::chrono::microseconds(delay_us(rng));

  std::vector<KillOutcome> outcomes(kKills);
  const auto dirs = seeded_dirs(kKills);
  expect_none_thrown(run_parallel(kKills, [&](int i) {
    const fs::path& dir = dirs[static_cast<size_t>(i)]->path;
    {
      ChildProcess game(NESTWARD_BINARY, run_args(dir, kForever), ChildProcess::Output::Capture);
      std::this_thread::sleep_for(delays[i]);
      game.kill_now();
      const int status = game.wait();
      if (!WIFSIGNALED(status)) {
        outcomes[i].failure =
            "the game ended by itself: status " + std::to_string(status) + ": " + game.output();
        return;
      }
    }
    outcomes[i] = examine_save(dir, ref, level_length);
  }));

  int playing = 0;
  for (int i = 0; i < kKills; ++i) {
    EXPECT_EQ(outcomes[i].failure, "") << "kill " << i << " after " << delays[i].count() << " us";
    playing += outcomes[i].phase == Phase::Playing;
  }
  // Otherwise every kill came before the first frame or after the win, and proved little.
  EXPECT_GE(playing, kKills / 20) << "kills spread from " << startup.median.count() << " to "
                                  << whole.median.count() << " us";
  RecordProperty("kills_mid_level", playing);
}

}  // namespace
