// How fair each level is to a human finger, measured on its committed solution:
//
//   nestward_level_fairness ASSET_DIR [--levels 0,3,7] [--runs 300] [--threads 8] [--seed 1]
//                           [--detail]
//
// - timing: every tap of the solution moved by its own integer offset drawn uniformly from
//   [-k, k] frames (seeded, order kept), the share of `--runs` runs still won, for k = 2, 3, 4, 6;
// - sight: for every obstacle, how long it is on screen before the bird reaches it;
// - phase: every tap swept alone over -6..+6 frames, how often the outcome flips between
//   neighbouring offsets (a strip should eat eggs by the stack and the strip, not the frame).
// Prints a Markdown table (and with --detail the worst obstacle and taps of each level). Runs are
// headless, without drawing, on up to 8 threads.
#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <iostream>
#include <limits>
#include <map>
#include <mutex>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/game_object.hpp"
#include "engine/input/input_script.hpp"
#include "engine/render/camera_director.hpp"
#include "engine/render/camera_rig.hpp"
#include "engine/ui/canvas.hpp"
#include "game/scenes/level_map.hpp"
#include "tools/level_game.hpp"

namespace {

using namespace nestward;
using namespace nestward::level_tools;

constexpr int kOffsets[] = {2, 3, 4, 6};
constexpr int kSweep = 6;
constexpr float kHalfBird = 0.4f;

struct Options {
  std::filesystem::path assets;
  std::vector<int> levels{0, 1, 2, 3, 4, 5, 6, 7};
  int runs = 300;
  unsigned threads = 8;
  uint64_t seed = 1;
  bool detail = false;
};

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
    out[i] = std::max<int64_t>(0, taps[i] + offsets[i]);
    if (i > 0) out[i] = std::max(out[i], out[i - 1] + 1);
  }
  return out;
}

// Runs jobs 0..count-1 on up to 8 threads. Each thread has resources of its own, kept from one
// batch to the next: the art a scene load draws is cached in them, and drawing it is the slow
// part of a first load.
class Workers {
 public:
  Workers(const std::filesystem::path& assets, unsigned threads) {
    const unsigned n = std::max(1u, std::min(threads, 8u));
    for (unsigned t = 0; t < n; ++t) m_resources.push_back(load_resources(assets));
  }
  template <typename Job>
  void run(size_t count, Job job) {
    std::atomic<size_t> next{0};
    std::vector<std::thread> threads;
    for (const Resources& resources : m_resources) {
      threads.emplace_back([&, resources] {
        for (size_t i = next++; i < count; i = next++) job(resources, i);
      });
    }
    for (auto& t : threads) t.join();
  }
  const Resources& first() const { return m_resources.front(); }

 private:
  std::vector<Resources> m_resources;
};

bool wins(const Resources& resources, int level, const std::vector<int64_t>& taps) {
  return play_taps(resources, level, taps).end == RunEnd::Won;
}

// Where the runs that did not win ended: "died at x 25 (12)", by whole metres.
std::string losses_by_place(const std::vector<RunResult>& losses) {
  std::map<std::pair<int, int>, int> count;
  for (const auto& r : losses)
    ++count[{static_cast<int>(r.end), static_cast<int>(std::floor(r.x))}];
  std::string text;
  for (const auto& [key, n] : count) {
    const char* how = key.first == static_cast<int>(RunEnd::Died)     ? "died"
                      : key.first == static_cast<int>(RunEnd::Halted) ? "halted"
                                                                      : "ran out";
    text += std::string(text.empty() ? "" : ", ") + how + " at x " + std::to_string(key.second) +
            " (" + std::to_string(n) + ")";
  }
  return text;
}

// What the live camera shows, in world metres.
struct ViewRect {
  float x0, x1, y0, y1;
};

ViewRect live_view(LevelGame& game) {
  std::vector<const eng::CameraRig*> rigs;
  game.engine().active_scene()->visit([&](eng::GameObject& o) {
    if (auto* rig = o.get<eng::CameraRig>(); rig && rig->enabled() && o.shown_in_hierarchy())
      rigs.push_back(rig);
  });
  const eng::CameraView view = eng::CameraDirector::view_of(eng::CameraDirector::pick_live(rigs));
  const float half_h = view.view_height / 2;
  const float half_w = half_h * eng::kCanvasWidth / eng::kCanvasHeight;
  return {view.centre.x - half_w, view.centre.x + half_w, view.centre.y - half_h,
          view.centre.y + half_h};
}

const char* kind_name(TileKind kind) {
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

struct Sight {
  float seconds = std::numeric_limits<float>::infinity();  // the shortest
  std::string obstacle;
};

// Plays the solution once and times, for every obstacle the bird reaches, how long it was on
// screen before the bird's front got to its left edge.
Sight obstacle_sight(const Resources& resources, int level, const std::vector<int64_t>& taps,
                     std::vector<std::string>* lines) {
  const LevelMap& map = resources->levels[static_cast<size_t>(level)];
  std::vector<const LevelBox*> obstacles;
  for (const auto& b : map.boxes)
    if (b.kind != TileKind::Floor) obstacles.push_back(&b);
  std::vector<int64_t> seen(obstacles.size(), -1), reached(obstacles.size(), -1);
  LevelGame game(resources, level);
  size_t next = 0;
  while (game.frame() < 60 * 120 && !game.halted()) {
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
      const bool on_screen = b.x + b.w / 2 > view.x0 && b.x - b.w / 2 < view.x1 &&
                             b.y + b.h / 2 > view.y0 && b.y - b.h / 2 < view.y1;
      if (seen[i] < 0 && on_screen) seen[i] = game.frame();
      if (reached[i] < 0 && front >= b.x - b.w / 2) reached[i] = game.frame();
    }
  }
  Sight worst;
  for (size_t i = 0; i < obstacles.size(); ++i) {
    if (reached[i] < 0) continue;
    const LevelBox& b = *obstacles[i];
    // Seen from the load on: the whole run up to it counts.
    const float seconds = static_cast<float>(reached[i] - std::max<int64_t>(seen[i], 0)) / 60.0f;
    char where[96];
    std::snprintf(where, sizeof where, "%s at x %.2f, y %.2f", kind_name(b.kind), b.x - b.w / 2,
                  b.y - b.h / 2);
    const std::string name = std::string(where) + (seen[i] < 0 ? " (never on screen)" : "");
    if (lines) lines->push_back(name + ": " + std::to_string(seconds) + " s");
    if (seen[i] < 0 || seconds < worst.seconds) {
      worst.seconds = seen[i] < 0 ? 0.0f : seconds;
      worst.obstacle = name;
    }
  }
  return worst;
}

struct LevelFairness {
  int level = 0;
  size_t taps = 0;
  bool solution_wins = false;
  double share[std::size(kOffsets)] = {};
  Sight sight;
  int most_flips = 0;
  int taps_over_two = 0;
  std::vector<std::string> detail;
};

LevelFairness measure(const Options& options, Workers& workers, int level) {
  LevelFairness out;
  out.level = level;
  const auto taps = solution_taps(options.assets, level);
  out.taps = taps.size();
  const Resources& resources = workers.first();
  out.solution_wins = wins(resources, level, taps);
  out.sight = obstacle_sight(resources, level, taps, options.detail ? &out.detail : nullptr);

  // Timing: every tap moved at once.
  for (size_t k = 0; k < std::size(kOffsets); ++k) {
    std::atomic<int> won{0};
    std::mutex lost_lock;
    std::vector<RunResult> lost;
    workers.run(static_cast<size_t>(options.runs), [&](const Resources& r, size_t run) {
      std::mt19937_64 rng(options.seed * 1000003u + static_cast<uint64_t>(level) * 7919u +
                          static_cast<uint64_t>(kOffsets[k]) * 104729u + run);
      std::uniform_int_distribution<int> offset(-kOffsets[k], kOffsets[k]);
      std::vector<int> offsets(taps.size());
      for (auto& o : offsets) o = offset(rng);
      const RunResult result = play_taps(r, level, moved(taps, offsets));
      if (result.end == RunEnd::Won) {
        ++won;
      } else {
        std::lock_guard hold(lost_lock);
        lost.push_back(result);
      }
    });
    out.share[k] = static_cast<double>(won) / options.runs;
    if (options.detail && !lost.empty())
      out.detail.push_back("k = " + std::to_string(kOffsets[k]) + ": " + losses_by_place(lost));
  }

  // Phase: one tap at a time over -6..+6.
  const size_t width = 2 * kSweep + 1;
  std::vector<char> outcome(taps.size() * width);
  workers.run(outcome.size(), [&](const Resources& r, size_t job) {
    const size_t tap = job / width;
    const int shift = static_cast<int>(job % width) - kSweep;
    std::vector<int> offsets(taps.size(), 0);
    offsets[tap] = shift;
    // Order kept: the swept tap stays between its neighbours.
    auto shifted = taps;
    int64_t frame = std::max<int64_t>(0, taps[tap] + shift);
    if (tap > 0) frame = std::max(frame, taps[tap - 1] + 1);
    if (tap + 1 < taps.size()) frame = std::min(frame, taps[tap + 1] - 1);
    shifted[tap] = frame;
    outcome[job] = wins(r, level, shifted) ? 'W' : '-';
  });
  for (size_t tap = 0; tap < taps.size(); ++tap) {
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

std::string percent(double share) {
  char text[16];
  std::snprintf(text, sizeof text, "%.0f %%", share * 100.0);
  return text;
}

bool parse(int argc, char** argv, Options& options) {
  if (argc < 2) return false;
  options.assets = argv[1];
  for (int i = 2; i < argc; ++i) {
    const std::string arg = argv[i];
    const bool has_value = i + 1 < argc;
    if (arg == "--detail") {
      options.detail = true;
    } else if (arg == "--levels" && has_value) {
      options.levels.clear();
      std::stringstream list(argv[++i]);
      for (std::string item; std::getline(list, item, ',');)
        options.levels.push_back(std::stoi(item));
    } else if (arg == "--runs" && has_value) {
      options.runs = std::max(1, std::stoi(argv[++i]));
    } else if (arg == "--threads" && has_value) {
      options.threads = static_cast<unsigned>(std::max(1, std::stoi(argv[++i])));
    } else if (arg == "--seed" && has_value) {
      options.seed = std::stoull(argv[++i]);
    } else {
      return false;
    }
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  if (!parse(argc, argv, options)) {
    std::cerr << "usage: nestward_level_fairness ASSET_DIR [--levels 0,3,7] [--runs 300] "
                 "[--threads 8] [--seed 1] [--detail]\n";
    return 2;
  }
  Workers workers(options.assets, options.threads);
  std::vector<LevelFairness> results;
  for (int level : options.levels) results.push_back(measure(options, workers, level));

  std::cout << "| level | taps | solution | k = 2 | k = 3 | k = 4 | k = 6 | least time on screen "
               "| most flips of one tap | taps flipping more than twice |\n"
            << "|---|---|---|---|---|---|---|---|---|---|\n";
  bool all_won = true;
  for (const auto& r : results) {
    all_won = all_won && r.solution_wins;
    char sight[160];
    std::snprintf(sight, sizeof sight, "%.1f s (%s)", r.sight.seconds, r.sight.obstacle.c_str());
    std::cout << "| " << r.level << " | " << r.taps << " | " << (r.solution_wins ? "won" : "LOST")
              << " | " << percent(r.share[0]) << " | " << percent(r.share[1]) << " | "
              << percent(r.share[2]) << " | " << percent(r.share[3]) << " | " << sight << " | "
              << r.most_flips << " | " << r.taps_over_two << " |\n";
  }
  if (options.detail) {
    for (const auto& r : results) {
      std::cout << "\nlevel " << r.level << "\n";
      for (const auto& line : r.detail) std::cout << "  " << line << "\n";
    }
  }
  return all_won ? 0 : 1;
}
