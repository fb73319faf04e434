// How fair each level is to a human finger, and whether it needs reading:
//
//   nestward_level_fairness ASSET_DIR [--levels 0,3,7] [--runs 1000] [--timing-runs 300]
//                           [--threads 6] [--seed 1] [--measure human,blind,timing] [--detail]
//                           [--check-binary NESTWARD] [--check-runs 5]
//
// - human: the committed solution played by models of a finger (Gaussian timing errors that a
//   burst of taps shares, missed and doubled taps; tools/fairness/tap_models.hpp), `--runs` runs
//   a model, the share won and the obstacles where the others ended;
// - blind: rhythms that never look at the screen (metronomes, bursts, each also stopping some
//   metres before the gate), the share of each family's scripts that wins;
// - timing: every tap of the solution moved by its own integer offset drawn uniformly from
//   [-k, k] frames (seeded, order kept), the share of `--timing-runs` runs still won, for
//   k = 2, 3, 4, 6; for every obstacle, how long it is on screen before the bird reaches it;
//   every tap swept alone over -6..+6 frames, how often the outcome flips between neighbouring
//   offsets (a strip should eat eggs by the stack and the strip, not the frame).
// Prints Markdown tables and the goals each level meets. Runs play the real scene in-process,
// headless and without drawing, on up to 6 threads (the machine is shared); `--check-binary`
// plays a sample of the human runs again through the game binary and compares their ends.
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <iostream>
#include <limits>
#include <map>
#include <mutex>
#include <optional>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/game_object.hpp"
#include "engine/input/input_script.hpp"
#include "engine/render/camera_director.hpp"
#include "engine/render/camera_rig.hpp"
#include "engine/ui/canvas.hpp"
#include "game/levels/level_map.hpp"
#include "tools/fairness/binary_check.hpp"
#include "tools/fairness/obstacles.hpp"
#include "tools/fairness/tap_models.hpp"
#include "tools/level_game.hpp"

namespace {

using namespace nestward;
using namespace nestward::level_tools;
using namespace nestward::fairness;

// The half-widths k in frames. print_timing and print_goals pick shares by position (share[1] is k
// = 3, share[2] is k = 4) and the table heading spells the values out, so a change here has to be
// made there too.
constexpr int kOffsets[] = {2, 3, 4, 6};
// Frames a tap is swept to either side, so each tap costs 2 * 6 + 1 = 13 runs. The detail text has
// "-6..+6" written out by hand.
constexpr int kSweep = 6;
// Added to the bird's x to get its front, which is what reaches an obstacle's left edge.
constexpr float kHalfBird = 0.4f;
constexpr unsigned kMostThreads = 6;  // the machine is shared

const char* const kUsage =
    "usage: nestward_level_fairness ASSET_DIR [--levels 0,3,7] [--runs 1000] [--timing-runs 300]\n"
    "                               [--threads 6] [--seed 1] [--measure human,blind,timing]\n"
    "                               [--detail] [--more-models] [--check-binary NESTWARD]\n"
    "                               [--check-runs 5] [--blind-every 1]\n"
    "  --runs         runs of each human model on each level\n"
    "  --timing-runs  runs of each uniform offset k on each level\n"
    "  --measure      which tables to make (all three by default)\n"
    "  --more-models  finer and coarser fingers besides the casual one and the slips\n"
    "  --detail       every place a lost run ended, every blind family that wins, every tap\n"
    "                 that flips the outcome\n"
    "  --blind-every  only every Nth blind script of each family, for a quick look\n"
    "  --check-binary play the first --check-runs runs of every human model on every level\n"
    "                 again through this game binary and compare how they end\n";

// The defaults stand for whatever the command line leaves out. parse raises the counts it reads to
// at least 1, which the division by timing_runs relies on.
struct Options {
  std::filesystem::path assets;
  std::vector<int> levels{0, 1, 2, 3, 4, 5, 6, 7};
  int runs = 1000;
  int timing_runs = 300;
  unsigned threads = kMostThreads;
  uint64_t seed = 1;
  bool detail = false;
  bool more_models = false;
  std::set<std::string> measure{"human", "blind", "timing"};
  // Empty means that no runs are compared with a binary.
  std::filesystem::path binary;
  int check_runs = 5;
  int blind_every = 1;
};

// Keeps the frames of the tap events in script order and drops the other actions.
std::vector<int64_t> solution_taps(const std::filesystem::path& assets, int level) {
  std::vector<int64_t> taps;
  const auto events =
      eng::load_input_script(assets / "levels" / ("level" + std::to_string(level) + ".solution"));
  for (const auto& e : events)
    if (e.action == eng::ScriptAction::Tap) taps.push_back(e.frame);
  return taps;
}

// Taps moved by their offsets, each still after the one before it (one release a frame).
std::vector<int64_t> moved(const std::vector<int64_t>& taps, const std::vector<int>& offsets) {
  std::vector<int64_t> out(taps.size());
  for (size_t i = 0; i < taps.size(); ++i) {
    // Frame 0 is the earliest a tap can go. Taps at 10 and 14 with offsets +3 and -3 aim for 13
    // and 11; the second is then pushed to 14 to stay behind the first.
    out[i] = std::max<int64_t>(0, taps[i] + offsets[i]);
    if (i > 0) out[i] = std::max(out[i], out[i - 1] + 1);
  }
  return out;
}

// Runs jobs 0..count-1 on a few threads. Each thread has resources of its own, kept from one
// batch to the next: the art a scene load draws is cached in them, and drawing it is the slow
// part of a first load.
class Workers {
 public:
  // The number of resource sets is also the number of threads run starts, between 1 and
  // kMostThreads whatever was asked for.
  Workers(const std::filesystem::path& assets, unsigned threads) {
    const unsigned n = std::max(1u, std::min(threads, kMostThreads));
    for (unsigned t = 0; t < n; ++t) m_resources.push_back(load_resources(assets));
  }
  // Blocks until all jobs are done. Jobs run side by side in no fixed order, so a job may write to
  // a slot that belongs to its index alone, and anything else it changes needs a lock or an
  // atomic.
  template <typename Job>
  void run(size_t count, Job job) {
    std::atomic<size_t> next{0};
    std::vector<std::thread> threads;
    for (const Resources& resources : m_resources) {
      // The counter and the job are captured by reference, which holds because every thread is
      // joined before run returns.
      threads.emplace_back([&, resources] {
        // Each index is handed out once, and a thread takes a new one as soon as it is free, so
        // long runs do not hold up short ones. With 3 jobs and 6 threads, those that draw 3 or
        // more leave at once.
        for (size_t i = next++; i < count; i = next++) job(resources, i);
      });
    }
    for (auto& t : threads) t.join();
  }
  // The first thread of a batch plays with this same set, so the calling thread plays on it only
  // between batches.
  const Resources& first() const { return m_resources.front(); }

 private:
  std::vector<Resources> m_resources;
};

// A tap list played with the tool's guard against a bird held for good (in a gap, say).
RunResult play_list(const Resources& resources, int level, const std::vector<int64_t>& taps) {
  return play_taps(resources, level, taps, 60 * 120, 120, 60 * 4);
}

bool wins(const Resources& resources, int level, const std::vector<int64_t>& taps) {
  return play_list(resources, level, taps).end == RunEnd::Won;
}

// The switch has no default, so a compiler can warn when RunEnd gains a value. The empty string is
// left for a value outside the enum.
const char* end_name(RunEnd end) {
  switch (end) {
    case RunEnd::Won:
      return "won";
    case RunEnd::Died:
      return "died";
    case RunEnd::Halted:
      return "halted";
    case RunEnd::Unfinished:
      return "held";
  }
  return "";
}

// Where the runs that did not win ended: "died at x 25 (12)", by whole metres.
std::string losses_by_place(const std::vector<RunResult>& losses) {
  // Keyed by the end and then the metre, so the text lists each end's places from left to right.
  // floor puts 25.9 into 25 and -0.3 into -1.
  std::map<std::pair<int, int>, int> count;
  for (const auto& r : losses)
    ++count[{static_cast<int>(r.end), static_cast<int>(std::floor(r.x))}];
  std::string text;
  for (const auto& [key, n] : count) {
    text += std::string(text.empty() ? "" : ", ") + end_name(static_cast<RunEnd>(key.first)) +
            " at x " + std::to_string(key.second) + " (" + std::to_string(n) + ")";
  }
  return text;
}

// Takes a fraction, not a percentage: 0.984 with one decimal gives "98.4 %".
std::string percent(double share, int decimals = 0) {
  char text[16];
  std::snprintf(text, sizeof text, "%.*f %%", decimals, share * 100.0);
  return text;
}

// ---- Human models ----

struct LossPlace {
  std::string name;
  ObstacleKind kind = ObstacleKind::Wall;
  // False when ended_at found no obstacle. The kind then still reads Wall, so it means something
  // only where this is true.
  bool known = false;
  int count = 0;
};

// Each run adds to exactly one of the four counts, so together they make up runs.
struct ModelResult {
  std::string model;
  int runs = 0;
  int won = 0;
  int died = 0;
  int halted = 0;
  int held = 0;
  std::vector<LossPlace> places;  // most first
  double share() const { return runs ? static_cast<double>(won) / runs : 0.0; }
};

struct HumanFairness {
  std::vector<ModelResult> models;
  // measure_human leaves the gate out, so print_goals asks for no share of losses there.
  std::set<ObstacleKind> kinds;  // the kinds of obstacle the level holds
  int binary_checked = 0;
  int binary_agreed = 0;
  std::vector<std::string> binary_mismatches;
};

// The seed depends on what the run is, not on the thread or the order it is played in, so a single
// run can be played again by itself. Seed 1, level 2, model 1, run 3 gives 1000003 + 15838 +
// 104729 + 3 = 1120573.
uint64_t run_seed(const Options& options, int level, size_t model, size_t run) {
  return options.seed * 1000003u + static_cast<uint64_t>(level) * 7919u + model * 104729u + run;
}

// Each model is one batch on the workers. The results are then tallied on the calling thread,
// which files every lost run under the obstacle it ended at.
HumanFairness measure_human(const Options& options, Workers& workers, int level) {
  HumanFairness out;
  const auto solution = solution_taps(options.assets, level);
  const LevelMap& map = workers.first()->levels[static_cast<size_t>(level)];
  const auto obstacles = obstacles_of(map);
  for (const auto& o : obstacles)
    if (o.kind != ObstacleKind::Gate) out.kinds.insert(o.kind);
  const auto models = human_models(options.more_models);
  for (size_t m = 0; m < models.size(); ++m) {
    // Sized before the batch starts: each job writes only the element of its own run, so no lock
    // is needed and the vector never moves under the threads.
    std::vector<RunResult> results(static_cast<size_t>(options.runs));
    workers.run(results.size(), [&](const Resources& r, size_t run) {
      std::mt19937_64 rng(run_seed(options, level, m, run));
      results[run] = play_list(r, level, played_by(models[m], solution, rng));
    });
    ModelResult result;
    result.model = models[m].name;
    result.runs = options.runs;
    std::map<std::string, LossPlace> places;
    for (const auto& r : results) {
      // A won run uses continue to skip to the next result, while break only leaves the switch, so
      // the code after it sees lost runs alone.
      switch (r.end) {
        case RunEnd::Won:
          ++result.won;
          continue;
        case RunEnd::Died:
          ++result.died;
          break;
        case RunEnd::Halted:
          ++result.halted;
          break;
        case RunEnd::Unfinished:
          ++result.held;
          break;
      }
      // With no obstacle near, the run is filed under a text such as "died at x 25", so that
      // losses at the same rounded metre still share one entry.
      const Obstacle* at = ended_at(obstacles, map, r);
      char where[64];
      std::snprintf(where, sizeof where, "%s at x %.0f", end_name(r.end), r.x);
      LossPlace& place = places[at ? at->name() : std::string(where)];
      place.name = at ? at->name() : std::string(where);
      place.kind = at ? at->kind : ObstacleKind::Wall;
      place.known = at != nullptr;
      ++place.count;
    }
    for (auto& [name, place] : places) result.places.push_back(place);
    // The map hands the places over by name, and a stable sort keeps that order among equal
    // counts, so the same results print the same way each time.
    std::stable_sort(result.places.begin(), result.places.end(),
                     [](const LossPlace& a, const LossPlace& b) { return a.count > b.count; });
    out.models.push_back(std::move(result));
  }

  // A sample of the same runs through the game binary: same taps, same end.
  if (!options.binary.empty()) {
    // The process id and the level keep tools running side by side, and the levels of one tool,
    // out of each other's files.
    const auto dir =
        std::filesystem::temp_directory_path() /
        ("nestward-fairness-" + std::to_string(::getpid()) + "-" + std::to_string(level));
    for (size_t m = 0; m < models.size(); ++m) {
      // No run beyond those measured is sampled: with 3 runs and 5 checks, 3 are replayed.
      for (int run = 0; run < std::min(options.check_runs, options.runs); ++run) {
        // The seed the worker used gives the same taps again. The run is also replayed in-process,
        // since the results above are gone by now and the binary needs its frame count.
        std::mt19937_64 rng(run_seed(options, level, m, static_cast<size_t>(run)));
        const auto taps = played_by(models[m], solution, rng);
        const RunResult here = play_list(workers.first(), level, taps);
        // The binary plays the frames the run took here, a little more for the end to settle.
        const auto there = run_in_binary(options.binary, dir, level, taps, here.frames + 2);
        ++out.binary_checked;
        // An empty result counts as checked but not agreed, and is listed as "no report".
        if (there && *there == here.end) {
          ++out.binary_agreed;
        } else {
          out.binary_mismatches.push_back(models[m].name + " run " + std::to_string(run) +
                                          ": here " + end_name(here.end) + ", binary " +
                                          (there ? end_name(*there) : "no report"));
        }
      }
    }
    std::filesystem::remove_all(dir);
  }
  return out;
}

// ---- Blind rhythms ----

struct FamilyResult {
  std::string name;
  int scripts = 0;
  int won = 0;
  // Stays empty while won is 0, so print it only for a family with a win.
  std::string example;  // one script that wins
  double share() const { return scripts ? static_cast<double>(won) / scripts : 0.0; }
};

// A count of 1 is worded as a metronome. The spacing inside a burst is not part of the text.
std::string script_text(const BlindScript& s) {
  std::string text = s.count == 1 ? "every " + std::to_string(s.period) + " frames"
                                  : std::to_string(s.count) + " taps every " +
                                        std::to_string(s.period) + " frames";
  return text + " from frame " + std::to_string(s.phase);
}

// The left edge of the leftmost finish box; a box's x is its centre, so one at 60 that is 4 wide
// starts at 58. Without a finish box the result is infinite: no script then reaches its stopping
// line, and the stopped families take over their twins' results.
float gate_x(const LevelMap& map) {
  float x = std::numeric_limits<float>::infinity();
  for (const auto& b : map.boxes)
    if (b.kind == TileKind::Finish) x = std::min(x, b.x - b.w / 2);
  return x;
}

std::vector<FamilyResult> measure_blind(const Options& options, Workers& workers, int level) {
  auto families = blind_families();
  // All families are thinned by the same step, so index i still means the same rhythm in a stopped
  // family and in its twin. With a step of 3, scripts 0, 3, 6 and so on stay; the first always
  // does, so a family is never emptied.
  if (options.blind_every > 1) {
    for (auto& family : families) {
      std::vector<BlindScript> some;
      for (size_t i = 0; i < family.scripts.size(); i += static_cast<size_t>(options.blind_every))
        some.push_back(family.scripts[i]);
      family.scripts = std::move(some);
    }
  }
  const float gate = gate_x(workers.first()->levels[static_cast<size_t>(level)]);
  // Decides each frame while the run is played rather than from a finished tap list, because where
  // the taps stop depends on how far the bird has come.
  auto play_script = [&](const Resources& r, const BlindScript& s) {
    return play_chosen(r, level, [&](int64_t frame, float x) {
      // Comes before the other tests, so a script with phase 7 still starts its run at frame 0.
      if (frame == 0) return true;  // the tap that starts the run
      // With the gate at 100 and a stop of 8, taps are held back from x 92 on. A stop of 0 skips
      // the test.
      if (s.stop_before > 0 && x >= gate - s.stop_before) return false;
      return s.taps_at(frame);
    });
  };
  // The families that tap to the end come first: a script that stops before the gate plays the
  // same taps as its unstopped twin until the bird gets that near, so where the twin never got
  // there the outcome is the twin's.
  std::map<std::string, std::vector<RunResult>> to_the_end;
  std::vector<FamilyResult> out;
  for (const BlindFamily& family : families) {
    // All scripts of a family share one stop distance, so the first one speaks for the family.
    const bool stops = family.scripts.front().stop_before > 0;
    // "every N frames, stop 8 m before the gate" becomes "every N frames". A name without ", stop"
    // is kept whole, as find then returns npos. The text has to match the one blind_families
    // builds.
    const std::string twin = family.name.substr(0, family.name.find(", stop"));
    std::vector<RunResult> results(family.scripts.size());
    workers.run(results.size(), [&](const Resources& r, size_t i) {
      const BlindScript& s = family.scripts[i];
      if (stops) {
        // The map is only read while threads run and is filled between batches, so it needs no
        // lock. at() never inserts, and throws if the twin has not been played.
        const RunResult& unstopped = to_the_end.at(twin)[i];
        // The 0.1 m is a margin for runs that ended just short of the line. With the gate at 100
        // and a stop of 8, a twin that got to 91.8 is reused, while one that got to 91.95 is
        // played again.
        if (unstopped.furthest_x + 0.1f < gate - s.stop_before) {
          results[i] = unstopped;
          return;
        }
      }
      results[i] = play_script(r, s);
    });
    FamilyResult result;
    result.name = family.name;
    result.scripts = static_cast<int>(results.size());
    for (size_t i = 0; i < results.size(); ++i) {
      if (results[i].end != RunEnd::Won) continue;
      // won++ yields the count before this win, so the example is the first winning script in
      // family order.
      if (result.won++ == 0) result.example = script_text(family.scripts[i]);
    }
    out.push_back(result);
    // The results are moved out, so this has to follow the tally above. Stopped families are never
    // looked up as twins and need not be kept.
    if (!stops) to_the_end[family.name] = std::move(results);
  }
  return out;
}

// ---- Timing, sight and phase ----

// What the live camera shows, in world metres.
struct ViewRect {
  float x0, x1, y0, y1;
};

// Gathers the camera rigs that are enabled and shown, and lets the engine's own director choose
// among them. The choice is made anew on each call, so a switch of camera during a run is
// followed.
ViewRect live_view(LevelGame& game) {
  std::vector<const eng::CameraRig*> rigs;
  game.engine().active_scene()->visit([&](eng::GameObject& o) {
    if (auto* rig = o.get<eng::CameraRig>(); rig && rig->enabled() && o.shown_in_hierarchy())
      rigs.push_back(rig);
  });
  const eng::CameraView view = eng::CameraDirector::view_of(eng::CameraDirector::pick_live(rigs));
  const float half_h = view.view_height / 2;
  // The view stores only its height; the width follows from the shape of the canvas. The float is
  // multiplied first, so the ratio is not cut to a whole number. A height of 10 on a canvas twice
  // as wide as high would give 5 and 10.
  const float half_w = half_h * eng::kCanvasWidth / eng::kCanvasHeight;
  return {view.centre.x - half_w, view.centre.x + half_w, view.centre.y - half_h,
          view.centre.y + half_h};
}

const char* tile_name(TileKind kind) {
  switch (kind) {
    case TileKind::Floor:
      return "floor";
    case TileKind::BlockTop:
      return "block";
    case TileKind::Wall:
      return "wall";
    case TileKind::Spikes:
      return "spikes";
    case TileKind::Finish:
      return "finish";
  }
  return "";
}

// Infinity means that nothing has been timed yet, so the first obstacle reached replaces it.
struct Sight {
  float seconds = std::numeric_limits<float>::infinity();  // the shortest
  std::string obstacle;
};

// Plays the solution once and times, for every obstacle the bird reaches, how long it was on
// screen before the bird's front got to its left edge.
Sight obstacle_sight(const Resources& resources, int level, const std::vector<int64_t>& taps,
                     std::vector<std::string>* lines) {
  const LevelMap& map = resources->levels[static_cast<size_t>(level)];
  // Points into the map that resources holds, so the boxes are not copied. The floor is left out
  // because it is nothing to be seen in time.
  std::vector<const LevelBox*> obstacles;
  for (const auto& b : map.boxes)
    if (b.kind != TileKind::Floor) obstacles.push_back(&b);
  // -1 stands for "not yet", and both lists run parallel to obstacles.
  std::vector<int64_t> seen(obstacles.size(), -1), reached(obstacles.size(), -1);
  LevelGame game(resources, level);
  size_t next = 0;
  // Ends at the frame cap, when the game halts, or below when there is no bird any more. Obstacles
  // not reached by then keep their -1.
  while (game.frame() < 60 * 120 && !game.halted()) {
    // Taps that are due go in before the step that plays the frame. A loop rather than a single
    // test lets several due taps through together, so none lags behind.
    while (next < taps.size() && taps[next] <= game.frame()) {
      game.tap();
      ++next;
    }
    game.step();
    auto* bird = game.bird();
    if (!bird) break;
    const ViewRect view = live_view(game);
    const float front = bird->position().x + kHalfBird;
    for (size_t i = 0; i < obstacles.size(); ++i) {
      const LevelBox& b = *obstacles[i];
      // Two rectangles overlap when each starts before the other ends, on both axes. The
      // comparisons are strict, so a box that only touches the edge of the view does not count as
      // seen.
      const bool on_screen = b.x + b.w / 2 > view.x0 && b.x - b.w / 2 < view.x1 &&
                             b.y + b.h / 2 > view.y0 && b.y - b.h / 2 < view.y1;
      // Only the first sighting is kept: an obstacle that leaves the view and comes back is still
      // timed from the first time.
      if (seen[i] < 0 && on_screen) seen[i] = game.frame();
      if (reached[i] < 0 && front >= b.x - b.w / 2) reached[i] = game.frame();
    }
  }
  Sight worst;
  for (size_t i = 0; i < obstacles.size(); ++i) {
    // An obstacle the bird never got to has no time and cannot be the worst.
    if (reached[i] < 0) continue;
    const LevelBox& b = *obstacles[i];
    // Seen from the load on: the whole run up to it counts.
    const float seconds = static_cast<float>(reached[i] - std::max<int64_t>(seen[i], 0)) / 60.0f;
    char where[96];
    std::snprintf(where, sizeof where, "%s at x %.2f, y %.2f", tile_name(b.kind), b.x - b.w / 2,
                  b.y - b.h / 2);
    const std::string name = std::string(where) + (seen[i] < 0 ? " (never on screen)" : "");
    if (lines) lines->push_back(name + ": " + std::to_string(seconds) + " s");
    // An obstacle reached but never on screen counts as 0 seconds and takes the worst place
    // whatever was found before it.
    if (seen[i] < 0 || seconds < worst.seconds) {
      worst.seconds = seen[i] < 0 ? 0.0f : seconds;
      worst.obstacle = name;
    }
  }
  return worst;
}

// share[i] belongs to kOffsets[i]. most_flips and taps_over_two come from the sweep of single
// taps, and detail stays empty unless --detail is given.
struct TimingFairness {
  size_t taps = 0;
  bool solution_wins = false;
  int32_t solution_coins = 0;
  double share[std::size(kOffsets)] = {};
  Sight sight;
  int most_flips = 0;
  int taps_over_two = 0;
  std::vector<std::string> detail;
};

// Plays the solution unchanged first, then times the sight of its obstacles, then moves all taps
// at random, and last sweeps them one by one. The first two run on the calling thread, the others
// as batches on the workers.
TimingFairness measure_timing(const Options& options, Workers& workers, int level) {
  TimingFairness out;
  const auto taps = solution_taps(options.assets, level);
  out.taps = taps.size();
  const Resources& resources = workers.first();
  const RunResult solution = play_list(resources, level, taps);
  out.solution_wins = solution.end == RunEnd::Won;
  out.solution_coins = solution.coins;
  out.sight = obstacle_sight(resources, level, taps, options.detail ? &out.detail : nullptr);

  // Timing: every tap moved at once.
  for (size_t k = 0; k < std::size(kOffsets); ++k) {
    std::atomic<int> won{0};
    std::mutex lost_lock;
    // Lost runs have no slot of their own, so each push_back takes the lock. Their order varies
    // with the threads, but losses_by_place counts them in a map, so the text does not.
    std::vector<RunResult> lost;
    workers.run(static_cast<size_t>(options.timing_runs), [&](const Resources& r, size_t run) {
      // The generator is made inside the job from the level, k and the run, so the offsets do not
      // depend on which thread plays it.
      std::mt19937_64 rng(options.seed * 1000003u + static_cast<uint64_t>(level) * 7919u +
                          static_cast<uint64_t>(kOffsets[k]) * 104729u + run);
      std::uniform_int_distribution<int> offset(-kOffsets[k], kOffsets[k]);
      std::vector<int> offsets(taps.size());
      for (auto& o : offsets) o = offset(rng);
      const RunResult result = play_list(r, level, moved(taps, offsets));
      if (result.end == RunEnd::Won) {
        ++won;
      } else {
        std::lock_guard hold(lost_lock);
        lost.push_back(result);
      }
    });
    out.share[k] = static_cast<double>(won) / options.timing_runs;
    if (options.detail && !lost.empty())
      out.detail.push_back("k = " + std::to_string(kOffsets[k]) + ": " + losses_by_place(lost));
  }

  // Phase: one tap at a time over -6..+6.
  const size_t width = 2 * kSweep + 1;
  // One row of 13 results for each tap. The type is char because vector<bool> packs neighbouring
  // values into one word, which threads could not write at the same time.
  std::vector<char> outcome(taps.size() * width);
  workers.run(outcome.size(), [&](const Resources& r, size_t job) {
    // Job 30 is tap 30 / 13 = 2 with shift 30 % 13 - 6 = -2.
    const size_t tap = job / width;
    const int shift = static_cast<int>(job % width) - kSweep;
    // Order kept: the swept tap stays between its neighbours.
    auto shifted = taps;
    // A tap at 50 with neighbours at 47 and 53 can move only from 48 to 52. Larger shifts play the
    // nearest of these again, so they repeat its result and add no flips.
    int64_t frame = std::max<int64_t>(0, taps[tap] + shift);
    if (tap > 0) frame = std::max(frame, taps[tap - 1] + 1);
    if (tap + 1 < taps.size()) frame = std::min(frame, taps[tap + 1] - 1);
    shifted[tap] = frame;
    outcome[job] = wins(r, level, shifted) ? 'W' : '-';
  });
  for (size_t tap = 0; tap < taps.size(); ++tap) {
    // Counts the changes along the row. "---WWWWW-----" has 2, the most that one unbroken window
    // of wins can give; a higher count means that wins and losses alternate.
    int flips = 0;
    for (size_t d = 1; d < width; ++d)
      flips += outcome[tap * width + d] != outcome[tap * width + d - 1];
    out.most_flips = std::max(out.most_flips, flips);
    if (flips > 2) ++out.taps_over_two;
    if (options.detail && flips > 0) {
      out.detail.push_back("tap " + std::to_string(tap) + " at frame " + std::to_string(taps[tap]) +
                           ", -6..+6: " + std::string(&outcome[tap * width], width) + " (" +
                           std::to_string(flips) + " flips)");
    }
  }
  return out;
}

// ---- Reports ----

struct LevelReport {
  int level = 0;
  // Each part is filled only when its measure was asked for. The table printers read theirs
  // without a test, so main calls them only for measures it took; print_goals tests each one.
  std::optional<HumanFairness> human;
  std::optional<std::vector<FamilyResult>> blind;
  std::optional<TimingFairness> timing;
};

// The pointer leads into the report and is valid only while the reports stay unchanged. Null means
// that the level has no human results or no model of that name.
const ModelResult* model_named(const LevelReport& r, const std::string& name) {
  if (!r.human) return nullptr;
  for (const auto& m : r.human->models)
    if (m.model == name) return &m;
  return nullptr;
}

void print_human(const std::vector<LevelReport>& reports, const Options& options) {
  const bool detail = options.detail;
  std::cout << "## Human models\n\n| model |";
  for (const auto& r : reports) std::cout << " L" << r.level << " |";
  std::cout << "\n|---|";
  for (size_t i = 0; i < reports.size(); ++i) std::cout << "---|";
  std::cout << "\n";
  // Built with the same option as in measure_human, so every name here has a result in each report
  // and the lookup below is not null.
  for (const auto& model : human_models(options.more_models)) {
    std::cout << "| " << model.name << " |";
    for (const auto& r : reports)
      std::cout << " " << percent(model_named(r, model.name)->share(), 1) << " |";
    std::cout << "\n";
  }
  for (const auto& r : reports) {
    std::cout << "\n### Level " << r.level << "\n\n"
              << "| model | won | died | halted at the gate | held | where the losses happen |\n"
              << "|---|---|---|---|---|---|\n";
    for (const auto& m : r.human->models) {
      std::string places;
      // Without --detail only the five most frequent places are shown, and "..." marks that there
      // are more.
      const size_t shown = detail ? m.places.size() : std::min<size_t>(m.places.size(), 5);
      for (size_t i = 0; i < shown; ++i) {
        places +=
            (i ? ", " : "") + m.places[i].name + " (" + std::to_string(m.places[i].count) + ")";
      }
      if (shown < m.places.size()) places += ", ...";
      std::cout << "| " << m.model << " | " << m.won << " | " << m.died << " | " << m.halted
                << " | " << m.held << " | " << places << " |\n";
    }
    if (r.human->binary_checked > 0) {
      std::cout << "\nThrough the game binary: " << r.human->binary_agreed << " of "
                << r.human->binary_checked << " sampled runs end the same way.\n";
      for (const auto& line : r.human->binary_mismatches) std::cout << "- " << line << "\n";
    }
  }
  std::cout << "\n";
}

void print_blind(const std::vector<LevelReport>& reports, bool detail) {
  std::cout << "## Blind rhythms\n\n"
            << "| level | scripts | won | family that wins most | its share | families over 5 % |\n"
            << "|---|---|---|---|---|---|\n";
  for (const auto& r : reports) {
    int scripts = 0, won = 0, over = 0;
    const FamilyResult* most = nullptr;
    for (const auto& f : *r.blind) {
      scripts += f.scripts;
      won += f.won;
      if (f.share() > 0.05) ++over;
      // A family without a win is never picked, so a level that no rhythm wins reads "none". On
      // equal shares the earlier family stays.
      if (f.won > 0 && (!most || f.share() > most->share())) most = &f;
    }
    std::cout << "| " << r.level << " | " << scripts << " | " << won << " | "
              << (most ? most->name + " (e.g. " + most->example + ")" : std::string("none"))
              << " | " << (most ? percent(most->share(), 1) : std::string("0 %")) << " | " << over
              << " |\n";
  }
  if (detail) {
    for (const auto& r : reports) {
      std::cout << "\nlevel " << r.level << ": families that win\n";
      for (const auto& f : *r.blind)
        if (f.won > 0)
          std::cout << "  " << f.name << ": " << f.won << " of " << f.scripts << " ("
                    << percent(f.share(), 1) << "), e.g. " << f.example << "\n";
    }
  }
  std::cout << "\n";
}

void print_timing(const std::vector<LevelReport>& reports, bool detail) {
  std::cout << "## Timing, uniform offsets\n\n"
            << "| level | taps | solution | coins | k = 2 | k = 3 | k = 4 | k = 6 | least time on "
               "screen | most flips of one tap | taps flipping more than twice |\n"
            << "|---|---|---|---|---|---|---|---|---|---|---|\n";
  for (const auto& report : reports) {
    const auto& r = *report.timing;
    char sight[160];
    // snprintf cuts a text that does not fit the buffer instead of running past it.
    std::snprintf(sight, sizeof sight, "%.1f s (%s)", r.sight.seconds, r.sight.obstacle.c_str());
    std::cout << "| " << report.level << " | " << r.taps << " | "
              << (r.solution_wins ? "won" : "LOST") << " | " << r.solution_coins << " | "
              << percent(r.share[0]) << " | " << percent(r.share[1]) << " | " << percent(r.share[2])
              << " | " << percent(r.share[3]) << " | " << sight << " | " << r.most_flips << " | "
              << r.taps_over_two << " |\n";
  }
  if (detail) {
    for (const auto& r : reports) {
      std::cout << "\nlevel " << r.level << "\n";
      for (const auto& line : r.timing->detail) std::cout << "  " << line << "\n";
    }
  }
  std::cout << "\n";
}

// The goals the cycle is tuned for, each with what was measured.
void print_goals(const std::vector<LevelReport>& reports, int runs) {
  std::cout << "## Goals\n\n";
  // An unmet goal is only printed; it has no effect on the exit code.
  auto line = [](bool met, const std::string& text) {
    std::cout << "- " << (met ? "met" : "NOT MET") << ": " << text << "\n";
  };
  const std::string casual = casual_model().name;
  // The casual result of the level handled just before this one. It is compared only when that
  // level's number is exactly one lower, so --levels 0,3 or --levels 3,2 prints no such goal.
  const ModelResult* before = nullptr;
  int before_level = -1;
  for (const auto& r : reports) {
    if (r.human) {
      const ModelResult* c = model_named(r, casual);
      const double s = c->share() * 100.0;
      char text[160];
      if (r.level == 0) {
        std::snprintf(text, sizeof text, "level 0 casual at least 98 %% (%.1f %%)", s);
        line(s >= 98.0, text);
      }
      // If level 2 is won in 90.0 % of the casual runs, level 3 may be won in up to 93.0 %.
      if (before && before_level == r.level - 1) {
        std::snprintf(text, sizeof text,
                      "level %d casual at most 3 points above level %d (%.1f, %.1f)", r.level,
                      before_level, s, before->share() * 100.0);
        line(s <= before->share() * 100.0 + 3.0, text);
      }
      if (r.level == 7) {
        std::snprintf(text, sizeof text, "level 7 casual between 55 and 80 %% (%.1f %%)", s);
        line(s >= 55.0 && s <= 80.0, text);
      }
      // Set only after the comparison above, which still needs the previous level.
      before = c;
      before_level = r.level;
      // These have to match the names in human_models letter for letter: the lookup goes by text,
      // and its result is used without a test.
      for (const char* slip : {"5 % missed, exact timing", "5 % doubled, exact timing"}) {
        const double share = model_named(r, slip)->share() * 100.0;
        const double floor = r.level == 0 ? 95.0 : 60.0;
        std::snprintf(text, sizeof text, "level %d %s at least %.0f %% (%.1f %%)", r.level, slip,
                      floor, share);
        line(share >= floor, text);
      }
      // Every kind of obstacle ends at least 1 in 200 casual runs.
      for (ObstacleKind kind : r.human->kinds) {
        // Losses with no obstacle near are skipped, since their kind reads Wall without meaning
        // it.
        int ended = 0;
        for (const auto& p : c->places)
          if (p.known && p.kind == kind) ended += p.count;
        std::snprintf(text, sizeof text,
                      "level %d: %s ends at least 1 in 200 casual runs (%d of %d)", r.level,
                      kind_name(kind), ended, runs);
        // Multiplied out to stay in whole numbers: of 1000 runs, 5 are enough and 4 are not.
        line(ended * 200 >= runs, text);
      }
    }
    // Level 0 has no goal for blind rhythms. From level 6 on the limit is 0, so a single winning
    // script misses it.
    if (r.blind && r.level > 0) {
      const double limit = r.level >= 6 ? 0.0 : 0.05;
      double most = 0.0;
      for (const auto& f : *r.blind) most = std::max(most, f.share());
      char text[160];
      std::snprintf(text, sizeof text, "level %d: no blind family wins more than %s (most %.1f %%)",
                    r.level, r.level >= 6 ? "none" : "5 %", most * 100.0);
      line(most <= limit, text);
    }
    if (r.timing) {
      const auto& t = *r.timing;
      char text[200];
      std::snprintf(
          text, sizeof text,
          "level %d: solution wins with three paid landings (%d coins), k = 3 at least "
          "50 %% (%.0f %%)%s, sight at least 1.5 s (%.1f s), flips at most 2 (%d)",
          r.level, t.solution_coins, t.share[1] * 100.0,
          r.level == 0 ? (t.share[2] >= 0.95 ? ", k = 4 at least 95 %" : ", k = 4 UNDER 95 %") : "",
          t.sight.seconds, t.most_flips);
      // All parts share one line, so a single one that fails makes it "NOT MET", and the numbers
      // in the text show which. The k = 4 share counts only on level 0.
      line(t.solution_wins && t.solution_coins >= 90 && t.share[1] >= 0.5 &&
               (r.level != 0 || t.share[2] >= 0.95) && t.sight.seconds >= 1.5f && t.most_flips <= 2,
           text);
    }
  }
}

// False sends main to the usage text, for --help as much as for a bad option. Text that is not a
// number makes the std::sto... calls throw, which main treats the same way.
int parse(int argc, char** argv, Options& options) {
  // Help is looked for before anything else, so it works in any position, even where the asset
  // directory belongs.
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--help" || arg == "-h") return false;
  }
  if (argc < 2 || argv[1][0] == '-') return false;
  options.assets = argv[1];
  for (int i = 2; i < argc; ++i) {
    const std::string arg = argv[i];
    // An option that lacks its value because it stands last matches no branch below and ends in
    // the final return false.
    const bool has_value = i + 1 < argc;
    if (arg == "--detail") {
      options.detail = true;
    } else if (arg == "--more-models") {
      options.more_models = true;
    } else if (arg == "--levels" && has_value) {
      // The list replaces the default levels. Its order is kept and decides the order of the
      // tables and which levels print_goals compares.
      options.levels.clear();
      std::stringstream list(argv[++i]);
      for (std::string item; std::getline(list, item, ',');) {
        const int level = std::stoi(item);
        if (level < 0 || level > 7) return false;
        options.levels.push_back(level);
      }
    } else if (arg == "--measure" && has_value) {
      options.measure.clear();
      std::stringstream list(argv[++i]);
      for (std::string item; std::getline(list, item, ',');) {
        if (item != "human" && item != "blind" && item != "timing") return false;
        options.measure.insert(item);
      }
    } else if (arg == "--runs" && has_value) {
      // Zero and negative numbers become 1 instead of being refused.
      options.runs = std::max(1, std::stoi(argv[++i]));
    } else if (arg == "--timing-runs" && has_value) {
      options.timing_runs = std::max(1, std::stoi(argv[++i]));
    } else if (arg == "--threads" && has_value) {
      options.threads = static_cast<unsigned>(std::max(1, std::stoi(argv[++i])));
    } else if (arg == "--seed" && has_value) {
      options.seed = std::stoull(argv[++i]);
    } else if (arg == "--check-binary" && has_value) {
      options.binary = argv[++i];
    } else if (arg == "--blind-every" && has_value) {
      options.blind_every = std::max(1, std::stoi(argv[++i]));
    } else if (arg == "--check-runs" && has_value) {
      options.check_runs = std::max(1, std::stoi(argv[++i]));
    } else {
      return false;
    }
  }
  return true;
}

}  // namespace

// Exits with 2 after the usage text, with 1 when something throws or a measured solution does not
// win, and otherwise with 0.
int main(int argc, char** argv) {
  Options options;
  bool parsed = false;
  try {
    parsed = parse(argc, argv, options);
  } catch (const std::exception&) {  // a number that is not one
    parsed = false;
  }
  if (!parsed) {
    std::cerr << kUsage;
    return 2;
  }
  try {
    // One set of workers serves all levels and measures, so the loading is paid for once.
    Workers workers(options.assets, options.threads);
    std::vector<LevelReport> reports;
    for (int level : options.levels) {
      LevelReport report;
      report.level = level;
      if (options.measure.contains("human")) report.human = measure_human(options, workers, level);
      if (options.measure.contains("blind")) report.blind = measure_blind(options, workers, level);
      if (options.measure.contains("timing"))
        report.timing = measure_timing(options, workers, level);
      reports.push_back(std::move(report));
    }
    // The tables come after the last level is measured, as the first human table has a column for
    // each level.
    if (options.measure.contains("human")) print_human(reports, options);
    if (options.measure.contains("blind")) print_blind(reports, options.detail);
    if (options.measure.contains("timing")) print_timing(reports, options.detail);
    print_goals(reports, options.runs);
    // Checked only where timing was measured, since only there is the unchanged solution played.
    for (const auto& r : reports)
      if (r.timing && !r.timing->solution_wins) return 1;
    return 0;
  } catch (const std::exception& error) {
    std::cerr << "nestward_level_fairness: " << error.what() << "\n";
    return 1;
  }
}
