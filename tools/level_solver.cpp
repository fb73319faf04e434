// Plays a level with a simple look-ahead bot and writes the taps as an input script: how the
// levelN.solution and levelN.lose-*.script files are made, and a quick check that a level is still
// winnable (and losable) after an edit.
//
//   nestward_level_solver ASSET_DIR LEVEL OUT_FILE [--lose wall|spikes|finish]
//
// SOLVER_TRACE=1 prints the bird's state every few frames; SOLVER_REPLAY=FILE plays that script
// instead of the bot, to see where a script goes wrong.
//
// --lose wall:   no eggs at all; the bird runs into the first wall.
// --lose spikes: plays to win up to the first spike strip, then stops stacking over it, so the
//                column breaks and the bird dies on the strip.
// --lose finish: arrives at the finish gate on eggs; the egg that hits the gate halts the run.
// Each lose mode tries a few column heights and keeps the first whose whole run, including the
// seconds after the halt, ends the intended way: a halted bird keeps its speed in the air and can
// still drop onto the gate or past the strip. Exit 0 when the script does what was asked.
#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <limits>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/audio/null_audio_backend.hpp"
#include "engine/device/device.hpp"
#include "engine/input/input_script.hpp"
#include "engine/physics/rigid_body.hpp"
#include "engine/runtime/engine.hpp"
#include "engine/store/save_store.hpp"
#include "game/bird/s_birdMovement.hpp"
#include "game/levels/level_map.hpp"
#include "game/reward/s_buttomBird.hpp"
#include "game/reward/s_winManager.hpp"
#include "game/scenes/scene_registry.hpp"
#include "game/state/keys.hpp"
#include "game/state/shared_flags.hpp"
#include "tools/fairness/obstacles.hpp"
#include "tools/level_game.hpp"

namespace {

using nestward::LevelBox;
using nestward::LevelMap;
using nestward::TileKind;
using Flags = nestward::flags::s_birdMovement_shared;

constexpr float kFeetBelow = 0.6f;  // bird centre to the bottom of its feet
constexpr float kBirdAbove = 0.4f;  // bird centre to the top of its box
constexpr float kLookAhead = 2.6f;
constexpr float kSpikeMargin = 3.2f;  // column over spikes when crossing them: the strip eats it
// What is left of a column that crossed spikes varies by an egg or two with the taps' timing. A
// tall wall soon after a strip is stacked for up to the height limit, where the extra taps are
// refused, so the column it meets is as tall whatever the strip left.
constexpr float kAfterSpikesReach = 16.0f;
constexpr float kTallFrom = -1.3f;   // a top this high is near the height limit
constexpr float kToTheLimit = 0.7f;  // feet above any column the limit allows
// A block whose top is this high stands where the bird can lay one egg at most: it is stacked for
// to the limit (the taps it does not need are refused), so a dropped tap is made up by the next
// and a column that arrives with a spare egg needs none. Only until the bird reaches it: a tap
// over its top would come due as the bird drops off it, low enough to lay again.
constexpr float kHumpFrom = 0.3f;
constexpr float kBirdHalfWidth = 0.4f;
constexpr float kEggLift = 0.6f;  // how far one egg lifts the bird
// A gap in the floor swallows the bottom of the column as the bird crosses it, about an egg for
// every cell of the gap past the first two (a bird on bare floor hops two cells by itself).
constexpr float kGapFreeCells = 2.0f;
constexpr float kGapEggsPerCell = 1.0f;
constexpr float kCell = 0.5f;
constexpr int64_t kFrameLimit = 60 * 120;
constexpr int kAfterHaltFrames = 60 * 9;  // the win or restart presentation, and any drift

enum class Goal { Win, LoseWall, LoseSpikes, LoseFinish };

std::optional<Goal> parse_goal(const std::string& lose) {
  if (lose.empty()) return Goal::Win;
  if (lose == "wall") return Goal::LoseWall;
  if (lose == "spikes") return Goal::LoseSpikes;
  if (lose == "finish") return Goal::LoseFinish;
  return std::nullopt;
}

struct Terrain {
  const LevelMap& map;
  float floor_top = -3.0f;
  float ground = nestward::level_tools::floor_top(map);
  // The holes in the floor, as the fairness tool names the level's obstacles.
  std::vector<nestward::fairness::Obstacle> gaps = gaps_of(map);

  static std::vector<nestward::fairness::Obstacle> gaps_of(const LevelMap& map) {
    auto obstacles = nestward::fairness::obstacles_of(map);
    std::erase_if(obstacles,
                  [](const auto& o) { return o.kind != nestward::fairness::ObstacleKind::Gap; });
    return obstacles;
  }

  static bool overlaps(const LevelBox& b, float x0, float x1) {
    return b.x + b.w / 2 >= x0 && b.x - b.w / 2 <= x1;
  }
  // Heights the feet must clear over [x0, x1]: walls, blocks and spikes (with a margin for the
  // column the spikes eat; `first_spikes_margin` replaces it for the first strip).
  float need(float x0, float x1, float first_spikes_margin, float bird_x) const {
    float need = -std::numeric_limits<float>::infinity();
    const LevelBox* first = first_spikes();
    for (const auto& b : map.boxes) {
      if (!overlaps(b, x0, x1)) continue;
      const float bottom = b.y - b.h / 2;
      const float top = b.y + b.h / 2;
      if (b.kind == TileKind::Wall && bottom > floor_top + 0.01f) continue;  // a ceiling
      if (b.kind == TileKind::BlockTop && top >= kHumpFrom) {
        if (b.x - b.w / 2 > bird_x + kBirdHalfWidth) need = std::max(need, kToTheLimit);
        continue;
      }
      if (b.kind == TileKind::Wall || b.kind == TileKind::BlockTop) {
        const bool to_the_limit = top >= kTallFrom && after_spikes(b);
        need = std::max(need, to_the_limit ? kToTheLimit : top + 0.02f);
      }
      if (b.kind == TileKind::Spikes) {
        need = std::max(need, top + (&b == first ? first_spikes_margin : kSpikeMargin));
      }
    }
    // Over a block's top an egg is lost to its deadly body: the column for a gap after a plateau
    // is laid as the bird drops off it.
    if (!over_block(bird_x)) {
      for (const auto& gap : gaps)
        if (gap.x1 >= x0 && gap.x0 <= x1) need = std::max(need, gap_need(gap.x1 - gap.x0));
    }
    return need;
  }
  // Feet over the floor a column needs to carry the bird across a gap this wide.
  float gap_need(float width) const {
    const float eggs = std::max(0.0f, width / kCell - kGapFreeCells) * kGapEggsPerCell + 1.0f;
    return ground + eggs * kEggLift;
  }
  bool over_block(float bird_x) const {
    for (const auto& b : map.boxes)
      if (b.kind == TileKind::BlockTop && b.y - b.h / 2 <= floor_top + 0.01f &&
          overlaps(b, bird_x - kBirdHalfWidth, bird_x + kBirdHalfWidth))
        return true;
    return false;
  }
  bool gap_near(float x0, float x1) const {
    return std::any_of(gaps.begin(), gaps.end(),
                       [&](const auto& gap) { return gap.x1 >= x0 && gap.x0 <= x1; });
  }
  // The lowest ceiling over [x0, x1].
  float ceiling(float x0, float x1) const {
    float low = std::numeric_limits<float>::infinity();
    for (const auto& b : map.boxes) {
      if (!overlaps(b, x0, x1)) continue;
      const float bottom = b.y - b.h / 2;
      if (b.kind == TileKind::Wall && bottom > floor_top + 0.01f) low = std::min(low, bottom);
    }
    return low;
  }
  // Whether a spike strip ends shortly before the box.
  bool after_spikes(const LevelBox& box) const {
    const float left = box.x - box.w / 2;
    for (const auto& b : map.boxes) {
      const float end = b.x + b.w / 2;
      if (b.kind == TileKind::Spikes && end <= left && left - end < kAfterSpikesReach) return true;
    }
    return false;
  }
  bool spikes_near(float x0, float x1) const {
    for (const auto& b : map.boxes)
      if (b.kind == TileKind::Spikes && overlaps(b, x0, x1)) return true;
    return false;
  }
  const LevelBox* first_spikes() const {
    const LevelBox* first = nullptr;
    for (const auto& b : map.boxes)
      if (b.kind == TileKind::Spikes && (!first || b.x - b.w / 2 < first->x - first->w / 2))
        first = &b;
    return first;
  }
  const LevelBox* first_finish() const {
    const LevelBox* first = nullptr;
    for (const auto& b : map.boxes)
      if (b.kind == TileKind::Finish && (!first || b.x - b.w / 2 < first->x - first->w / 2))
        first = &b;
    return first;
  }
  float finish_x() const {
    const LevelBox* gate = first_finish();
    return gate ? gate->x - gate->w / 2 : std::numeric_limits<float>::infinity();
  }
  // The top of the ground the gate stands on: the floor, or a raised end.
  float finish_ground() const {
    const LevelBox* gate = first_finish();
    return gate ? gate->y - gate->h / 2 : floor_top;
  }
  std::optional<float> letter_height(float x0, float x1) const {
    for (const auto& m : map.markers)
      if (std::string("ZOMBIE").find(m.symbol) != std::string::npos && m.x >= x0 && m.x <= x1)
        return m.y;
    return std::nullopt;
  }
};

// One way to play: the goal and the column height it aims for where it means to lose.
struct Plan {
  Goal goal = Goal::Win;
  float first_spikes_margin = kSpikeMargin;  // feet over the first strip's top; below 0: one egg
  float finish_height = 1.3f;                // feet over the gate's ground when arriving at it
};

struct Outcome {
  std::vector<eng::ScriptEvent> taps;
  int64_t frames = 0;
  int32_t coins = 0;
  int64_t eggs = 0;
  bool halted = false;
  bool finished = false;  // isFinish_Started at the end
  bool bird_shown = false;
  float bird_x = 0.0f;
};

eng::GameObject* find_player(eng::Scene& scene) {
  eng::GameObject* player = nullptr;
  scene.visit([&](eng::GameObject& o) {
    if (!player && o.tag() == nestward::tags::Player) player = &o;
  });
  return player;
}

Outcome play(const std::filesystem::path& assets, int level, const Terrain& terrain,
             const Plan& plan, const std::vector<eng::ScriptEvent>& replay) {
  nestward::flags::reset_to_process_start();
  auto store = eng::SaveStore::open_in_memory();
  store->set_int(nestward::keys::level, level);
  store->set_int(nestward::keys::isRestart, 1);
  store->set_int(nestward::keys::isTeacheing, 1);
  store->set_string(nestward::keys::gift, nestward::keys::gift_got);
  eng::NullAudioBackend audio;
  std::ostringstream quiet;
  eng::Device device(quiet);
  eng::Engine engine(*store, audio, device);
  engine.set_warnings(quiet);
  nestward::register_game_scenes(engine, nestward::GameAssets{assets});
  engine.load_scene(nestward::names::gameplay_scene);

  Outcome out;
  auto tap = [&] {
    out.taps.push_back({engine.frame(), eng::ScriptAction::Tap, {}});
    engine.pointer().tap_away();
  };
  const float finish = terrain.finish_x();
  const LevelBox* strip = terrain.first_spikes();
  const bool lose_spikes = plan.goal == Goal::LoseSpikes && strip != nullptr;
  int64_t last_tap = -100;
  size_t next_replay = 0;
  if (replay.empty()) tap();  // the first release starts the run
  for (int64_t f = 0; f < kFrameLimit; ++f) {
    while (next_replay < replay.size() && replay[next_replay].frame <= engine.frame()) {
      engine.pointer().tap_away();
      ++next_replay;
    }
    engine.step_frame();
    if (Flags::isDead) {
      out.halted = true;
      for (int i = 0; i < kAfterHaltFrames; ++i) engine.step_frame();
      break;
    }
    auto* bird = engine.active_scene()->find_with_tag(nestward::tags::Player);
    if (!bird) break;
    const float x = bird->position().x;
    const float feet = bird->position().y - kFeetBelow;
    const bool over_spikes =
        terrain.spikes_near(x - 0.6f, x + 1.4f) || terrain.gap_near(x - 0.6f, x + 1.4f);
    // Look far enough ahead to stack every egg an obstacle asks for before reaching it.
    const float speed = std::max(2.5f, bird->get<eng::RigidBody>()->velocity().x);
    float need = -std::numeric_limits<float>::infinity();
    for (float d = 0.1f; d < 9.0f; d += 0.25f) {
      const float here = terrain.need(x + d, x + d + 0.25f, plan.first_spikes_margin, x);
      const float eggs = (here - feet) / 0.55f;
      const float reach = (eggs * 13.0f / 60.0f + 0.6f) * speed + 0.8f;
      if (d <= reach) need = std::max(need, here);
    }
    if (auto letter = terrain.letter_height(x + 0.3f, x + kLookAhead);
        letter && plan.goal == Goal::Win) {
      need = std::max(need, *letter - 0.75f - kFeetBelow + kBirdAbove);
    }
    if (plan.goal == Goal::LoseFinish && finish - x < 4.0f)
      need = terrain.finish_ground() + plan.finish_height;
    // Wide of the ceiling both ways: a tap a few frames off still lifts the bird clear of it.
    const float ceiling = terrain.ceiling(x - 1.3f, x + kLookAhead + 0.9f);
    const float room = ceiling - 0.08f - (kFeetBelow + kBirdAbove);  // highest safe feet
    const int64_t cadence = over_spikes ? 8 : 12;
    // Under a roof keep one egg of room where the need allows it, so a doubled tap still fits.
    const float kept_room = need + 0.05f <= room - kEggLift ? room - kEggLift : room;
    const bool wants = feet + 0.05f < need && feet + kEggLift <= kept_room;
    // Losing on spikes: no egg once the column has reached the strip, so the strip eats it.
    const bool stacking_over_strip = lose_spikes && x + 0.6f >= strip->x - strip->w / 2;
    const bool allowed = x > 0.0f && engine.frame() - last_tap >= cadence &&
                         (plan.goal == Goal::LoseFinish || finish - x > 3.0f) &&
                         plan.goal != Goal::LoseWall && !stacking_over_strip;
    if (std::getenv("SOLVER_TRACE") && f % 5 == 0) {
      std::cerr << "f " << f << " x " << x << " feet " << feet << " need " << need << " room "
                << room << " eggs " << engine.spawn_total("egg") << "\n";
    }
    if (wants && allowed && replay.empty()) {
      tap();
      last_tap = engine.frame();
    }
  }
  out.frames = engine.frame();
  out.coins = store->get_int(nestward::keys::coins);
  out.eggs = engine.spawn_total("egg");
  out.finished = Flags::isFinish_Started;
  if (auto* player = find_player(*engine.active_scene())) {
    out.bird_shown = player->shown_in_hierarchy();
    out.bird_x = player->position().x;
  }
  return out;
}

// Whether a run ended the way its goal asks, as the end-to-end tests will see it.
bool achieved(const Plan& plan, const Terrain& terrain, const Outcome& o) {
  switch (plan.goal) {
    case Goal::Win:
      return o.halted && o.finished && o.coins >= 90;
    case Goal::LoseWall:
      return o.halted && !o.finished && !o.bird_shown && o.eggs == 0;
    case Goal::LoseSpikes: {
      const LevelBox* strip = terrain.first_spikes();
      return strip && o.halted && !o.finished && !o.bird_shown &&
             o.bird_x >= strip->x - strip->w / 2 && o.bird_x <= strip->x + strip->w / 2;
    }
    case Goal::LoseFinish:
      return o.halted && !o.finished && o.bird_shown;
  }
  return false;
}

std::vector<Plan> plans_for(Goal goal) {
  switch (goal) {
    case Goal::Win:
    case Goal::LoseWall:
      return {Plan{goal}};
    case Goal::LoseSpikes: {
      // Low columns first: they break at the start of the strip.
      std::vector<Plan> plans;
      for (float margin : {-0.3f, 0.2f, 0.6f, 1.1f, 1.6f, 2.1f})
        plans.push_back(Plan{goal, margin});
      return plans;
    }
    case Goal::LoseFinish: {
      // A slow bird halted low on its column drops onto the gate; a higher one flies past it.
      std::vector<Plan> plans;
      for (float height : {1.3f, 2.0f, 2.6f, 3.2f, 3.6f})
        plans.push_back(Plan{goal, kSpikeMargin, height});
      return plans;
    }
  }
  return {};
}

const char* goal_text(Goal goal) {
  switch (goal) {
    case Goal::Win:
      return "won";
    case Goal::LoseWall:
      return "lost on the first wall";
    case Goal::LoseSpikes:
      return "lost on the first spike strip";
    case Goal::LoseFinish:
      return "halted by an egg at the finish gate";
  }
  return "";
}

}  // namespace

int main(int argc, char** argv) {
  const std::string usage =
      "usage: nestward_level_solver ASSET_DIR LEVEL OUT_FILE [--lose wall|spikes|finish]\n";
  if (argc != 4 && !(argc == 6 && std::string(argv[4]) == "--lose")) {
    std::cerr << usage;
    return 2;
  }
  const std::filesystem::path assets = argv[1];
  const int level = std::atoi(argv[2]);
  const std::string out_file = argv[3];
  const std::string lose = argc == 6 ? argv[5] : "";
  const auto goal = parse_goal(lose);
  if (!goal) {
    std::cerr << usage;
    return 2;
  }

  const LevelMap map =
      nestward::load_level_map(assets / "levels" / ("level" + std::to_string(level) + ".txt"));
  const Terrain terrain{map};

  std::vector<eng::ScriptEvent> replay;
  if (const char* file = std::getenv("SOLVER_REPLAY")) replay = eng::load_input_script(file);

  Outcome outcome;
  bool ok = false;
  for (const Plan& plan : plans_for(*goal)) {
    outcome = play(assets, level, terrain, plan, replay);
    ok = achieved(plan, terrain, outcome);
    if (ok || !replay.empty()) break;
  }

  std::ofstream out(out_file);
  out << "# level " << level << (lose.empty() ? " solution" : " loses: " + lose)
      << ", made by nestward_level_solver; run with --scene GamePlay on a save holding\n"
      << "# level = " << level << ", isRestart = 1, isTeacheing = 1\n"
      << "# frames: " << outcome.frames << "\n"
      << eng::format_input_script(outcome.taps);
  std::cout << "level " << level << (ok ? " " : " not ") << goal_text(*goal) << ", coins "
            << outcome.coins << ", frames " << outcome.frames << ", taps " << outcome.taps.size()
            << "\n";
  return ok ? 0 : 1;
}
