#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "app/replay_theatre.hpp"
#include "cli_runner.hpp"
#include "engine/audio/null_audio_backend.hpp"
#include "engine/input/pointer_input.hpp"
#include "engine/runtime/engine.hpp"
#include "engine/ui/text.hpp"
#include "file_bytes.hpp"
#include "game/replays/run_code.hpp"
#include "game/replays/run_record.hpp"
#include "game/scenes/scene_resources.hpp"

namespace {

using namespace test_support;
using nestward::replays::RunRecord;
namespace replays = nestward::replays;

uint64_t our_level_set() {
  return replays::level_set_digest(std::filesystem::path(NESTWARD_SOURCE_DIR) / "assets");
}

std::vector<std::string> lines_of(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

std::filesystem::path level_file(const std::string& name) {
  return std::filesystem::path(NESTWARD_SOURCE_DIR) / "assets" / "levels" / name;
}

// Plays the script on a save in play at `level` and returns the run that runs.db kept.
std::optional<RunRecord> kept_run(const TempDir& dir, int level,
                                  const std::vector<std::string>& script, bool win,
                                  std::vector<std::pair<std::string, int>> keys = {}) {
  seed_in_play(dir.path, level, std::move(keys));
  const auto run = run_script(dir.path, script, 6000);
  EXPECT_EQ(run.exit_code, 0) << run.output;
  std::ostringstream warnings;
  auto db = replays::RunsDb::open(dir.path, our_level_set(), warnings);
  return win ? db->best_win(level) : db->farthest_death(level);
}

struct Replayed {
  RunResult run;
  nlohmann::json report;
};

Replayed replay(const TempDir& dir, const std::string& code_or_file) {
  const auto report = dir.path / "replay.json";
  std::filesystem::remove(report);
  Replayed r{run_nestward({"--headless", "--save-dir", dir.path.string(), "--replay", code_or_file,
                           "--report", report.string()}),
             nlohmann::json::object()};
  if (std::filesystem::exists(report)) r.report = read_json(report);
  return r;
}

// Each level's winning script and its losing ones (a wall, an egg at the flag): kept as what they
// were, turned into a code, replayed on a save of its own to the same ending, and the player's
// files left byte for byte as they were.
TEST(Replay, AKeptRunsCodeReplaysToTheSameEndingAndTouchesNoFile) {
  const struct {
    const char* script;
    replays::RunEnd end;
  } kinds[] = {{".solution", replays::RunEnd::Won},
               {".lose-wall.script", replays::RunEnd::Died},
               {".lose-finish.script", replays::RunEnd::Halted}};
  for (int level = 0; level < 8; ++level) {
    for (const auto& kind : kinds) {
      SCOPED_TRACE("level" + std::to_string(level) + kind.script);
      TempDir dir;
      const auto script = lines_of(level_file("level" + std::to_string(level) + kind.script));
      const bool win = kind.end == replays::RunEnd::Won;
      const auto run = kept_run(dir, level, script, win);
      ASSERT_TRUE(run);
      EXPECT_EQ(run->outcome.end, kind.end);
      const std::string save = read_text(dir.path / "save.db");
      const std::string runs = read_text(dir.path / "runs.db");

      const auto replayed = replay(dir, replays::encode_run_code(*run));
      EXPECT_EQ(replayed.run.exit_code, 0) << replayed.run.output;
      EXPECT_EQ(replayed.report["replay"]["matches"], true) << replayed.report["replay"].dump();
      EXPECT_EQ(replayed.report["replay"]["replayed"]["coins"], run->outcome.coins);
      EXPECT_TRUE(read_text(dir.path / "save.db") == save);
      EXPECT_TRUE(read_text(dir.path / "runs.db") == runs);
    }
  }
}

TEST(Replay, ARunStartedFromTheMenuReplaysItsStartPress) {
  TempDir dir;
  // On the menu first: the run begins with START, a second after the load.
  std::vector<std::string> script = {"60 press clickedTostart"};
  for (const auto& line : lines_of(level_file("level1.lose-wall.script"))) {
    if (line.empty() || line[0] == '#') continue;
    script.push_back(std::to_string(std::stoll(line) + 90) + line.substr(line.find(' ')));
  }
  const auto run = kept_run(dir, 1, script, false, {{"isRestart", 0}});
  ASSERT_TRUE(run);
  EXPECT_EQ(run->start.start_frame, 60u);
  const auto replayed = replay(dir, replays::encode_run_code(*run));
  EXPECT_EQ(replayed.run.exit_code, 0) << replayed.run.output;
  EXPECT_EQ(replayed.report["replay"]["matches"], true) << replayed.report["replay"].dump();
}

// The tutorial's gate holds the bird until GOT IT, which is more than a tap: a replay of the taps
// alone would wait at the gate for ever, so that run is not kept (nor taken for a win, though the
// gate raises the same block a finish does).
TEST(Replay, ARunHeldAtTheTutorialGateIsNotKept) {
  TempDir dir;
  seed_in_play(dir.path, 0, {{"isTeacheing", 0}});
  // Confirmed, the bird runs on untapped into the first wall.
  const std::vector<std::string> script = {"0 tap", "230 press isTeached"};
  const auto run = run_script(dir.path, script, 1500);
  ASSERT_EQ(run.exit_code, 0) << run.output;
  ASSERT_EQ(run.report["prefs"]["isTeacheing"], 1);               // the gate was passed
  ASSERT_EQ(run.report["flags"]["s_birdMovement.isDead"], true);  // and the run ended
  std::ostringstream warnings;
  auto db = replays::RunsDb::open(dir.path, our_level_set(), warnings);
  EXPECT_FALSE(db->farthest_death(0));
  EXPECT_FALSE(db->best_win(0));
  EXPECT_TRUE(run.report["last_run_code"].is_null());
}

TEST(Replay, AFileOrALinkServesAsWellAsTheBareCode) {
  TempDir dir;
  const auto run = kept_run(dir, 2, lines_of(level_file("level2.solution")), true);
  ASSERT_TRUE(run);
  write_text(dir.path / "shared.txt",
             "https://example.org/nestward/#run=" + replays::encode_run_code(*run) + "\n");
  const auto replayed = replay(dir, (dir.path / "shared.txt").string());
  EXPECT_EQ(replayed.run.exit_code, 0) << replayed.run.output;
  EXPECT_EQ(replayed.report["replay"]["matches"], true);
}

TEST(Replay, AnEndingThatDiffersFromTheCodeIsToldAndNotPassedOffAsTheRun) {
  TempDir dir;
  auto run = kept_run(dir, 3, lines_of(level_file("level3.solution")), true);
  ASSERT_TRUE(run);
  run->outcome.coins += 30;  // a code that claims more than its taps earn
  const auto replayed = replay(dir, replays::encode_run_code(*run));
  EXPECT_EQ(replayed.run.exit_code, 1);
  EXPECT_NE(replayed.run.output.find("ended differently from the run its code records"),
            std::string::npos)
      << replayed.run.output;
  EXPECT_EQ(replayed.report["replay"]["matches"], false);
}

// The REPLAY banner's line tells at the end whether the replay ended as its run did.
TEST(Replay, TheBannerSaysWhetherTheReplayEndedAsItsRun) {
  TempDir dir;
  const auto run = kept_run(dir, 0, lines_of(level_file("level0.solution")), true);
  ASSERT_TRUE(run);
  const auto assets = std::filesystem::path(NESTWARD_SOURCE_DIR) / "assets";
  const auto resources =
      std::make_shared<const nestward::SceneResources>(nestward::load_scene_resources(assets));
  for (const bool claims_more : {false, true}) {
    RunRecord played = *run;
    if (claims_more) played.outcome.coins += 30;
    eng::NullAudioBackend audio;
    std::ostringstream warnings;
    nestward::app::ReplayTheatre theatre(played, resources, our_level_set(), audio, {}, warnings);
    eng::PointerInput player;
    while (!theatre.over()) {
      theatre.before_frame(player);
      theatre.engine().step_frame();
      theatre.after_frame();
    }
    const auto* hint = theatre.engine().active_scene()->find("Replay banner hint");
    ASSERT_NE(hint, nullptr);
    EXPECT_EQ(hint->get<eng::Text>()->text,
              claims_more ? "NOT THE SAME ENDING" : "this is how it ended");
  }
}

TEST(Replay, CodesOfOtherMapsOrVersionsOrDamagedOnesAreRefusedWithAClearLine) {
  TempDir dir;
  seed_in_play(dir.path, 0);
  const std::string save = read_text(dir.path / "save.db");
  RunRecord base;
  base.level_set = our_level_set();
  base.taps = {10};
  base.outcome.end_frame = 20;
  RunRecord other_maps = base;
  other_maps.level_set ^= 0xff;
  RunRecord other_version = base;
  other_version.simulation_version += 1;
  std::string damaged = replays::encode_run_code(base);
  damaged[3] = damaged[3] == 'x' ? 'y' : 'x';
  const struct {
    std::string code;
    const char* says;
  } cases[] = {
      {replays::encode_run_code(other_maps), "other level maps"},
      {replays::encode_run_code(other_version), "another version"},
      {damaged, "damaged"},
      {std::string(3000, 'A'), "longer than 2048"},
  };
  for (const auto& c : cases) {
    const auto replayed = replay(dir, c.code);
    EXPECT_EQ(replayed.run.exit_code, 1);
    EXPECT_NE(replayed.run.output.find(c.says), std::string::npos) << replayed.run.output;
    EXPECT_TRUE(replayed.report.empty());
  }
  EXPECT_EQ(read_text(dir.path / "save.db"), save);
  EXPECT_FALSE(std::filesystem::exists(dir.path / "runs.db"));
}

}  // namespace

namespace {

// WATCH on the win card plays the run just won in the game's place; when it ends the game goes
// on from the card with the player's flags, keys and files exactly as without it.
TEST(Watch, AWatchedRunLeavesTheGameAsIfItHadNotBeenWatched) {
  const auto solution = lines_of(level_file("level1.solution"));
  int64_t won_at = 0;
  for (const auto& line : solution) {
    if (line.starts_with("# frames:")) won_at = std::stoll(line.substr(9));
  }
  ASSERT_GT(won_at, 0);
  struct Played {
    nlohmann::json report;
    std::string save;
    std::optional<RunRecord> best, farthest;  // what runs.db kept (its rows carry their time)
  };
  auto play = [&](bool watch) {
    TempDir dir;
    seed_in_play(dir.path, 1);
    auto script = solution;
    // The win card's buttons come a while after the touch-down.
    const int64_t press_at = won_at + 200;
    if (watch) script.push_back(std::to_string(press_at) + " press watchRun#2");
    const auto run = run_script(dir.path, script, press_at + 300);
    EXPECT_EQ(run.exit_code, 0) << run.output;
    std::ostringstream warnings;
    auto db = replays::RunsDb::open(dir.path, our_level_set(), warnings);
    return Played{run.report, read_text(dir.path / "save.db"), db->best_win(1),
                  db->farthest_death(1)};
  };
  const Played watched = play(true);
  const Played plain = play(false);
  EXPECT_EQ(watched.report["replays_watched"], 1);
  EXPECT_EQ(plain.report["replays_watched"], 0);
  for (const char* field : {"flags", "prefs", "player", "controls", "scene", "frames"}) {
    EXPECT_EQ(watched.report[field], plain.report[field]) << field;
  }
  EXPECT_TRUE(watched.save == plain.save);
  EXPECT_EQ(watched.best, plain.best);
  EXPECT_TRUE(watched.best);
  EXPECT_EQ(watched.farthest, plain.farthest);
}

}  // namespace

namespace {

// BEST RUNS on the menu lists each level's kept win: only a level with one takes a press, and it
// plays in the menu's place, which comes back as it was.
TEST(Watch, TheBestRunsCardPlaysALevelsKeptWin) {
  TempDir dir;
  ASSERT_TRUE(kept_run(dir, 1, lines_of(level_file("level1.solution")), true));
  // The next launch opens on the menu.
  const auto card = run_script(dir.path, {"60 press openBestRuns"}, 120);
  ASSERT_EQ(card.exit_code, 0) << card.output;
  EXPECT_TRUE(lists(card.report["controls"], "watchBest1")) << card.report["controls"];
  EXPECT_FALSE(lists(card.report["controls"], "watchBest0")) << card.report["controls"];

  const auto watched = run_script(dir.path, {"60 press openBestRuns", "120 press watchBest1"}, 200);
  ASSERT_EQ(watched.exit_code, 0) << watched.output;
  EXPECT_EQ(watched.report["replays_watched"], 1);
  EXPECT_TRUE(lists(watched.report["controls"], "clickedTostart")) << watched.report["controls"];
  EXPECT_EQ(watched.report["flags"]["s_birdMovement.isDead"], true);  // held by the menu, as before
  EXPECT_EQ(watched.report["prefs"]["level"], 1);
}

}  // namespace
