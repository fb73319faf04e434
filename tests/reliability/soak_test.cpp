// An hour of play in one process: seeded random taps and presses on whatever controls are shown,
// with levels now and then won by their scripts so that play moves on through levels, the shop and
// the gift. Nothing may pile up: the live objects and the memory stay near what the first minute
// needed.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "app/script_feed.hpp"
#include "engine/input/input_script.hpp"
#include "engine/runtime/engine.hpp"
#include "engine/store/save_store.hpp"
#include "engine/ui/button.hpp"
#include "game/scenes/scene_registry.hpp"
#include "game/state/keys.hpp"
#include "game_harness.hpp"

#if defined(__SANITIZE_ADDRESS__)
#define NESTWARD_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define NESTWARD_ASAN 1
#endif
#endif

namespace {

namespace keys = nestward::keys;

constexpr int64_t kFrames = 216'000;  // one hour at 60 frames a second
constexpr int64_t kMinute = 3'600;
constexpr size_t kMiB = 1024 * 1024;
// After a solution's last tap: long enough to reach the gate and for the win's presentation, up
// to the win panel's controls. Counted from the last tap, since the levels differ in length.
constexpr int64_t kAfterLastTapFrames = 720;

// The controls that move play along; the rest of what is shown gets a press now and then too.
const std::set<std::string> kFlowControls = {
    "clickedTostart", "Restart_level", "backMenu",
    "openShop",       "closeShop",     "nextLevel",
    "nextLevel2",     "nextLevel3",    "nextLevel4",
    "nextLevel5_6",   "nextLevel6_7",  "nextLevel7_8",
    "restartLevels",  "Bird2_BUY",     "Bird3_BUY",
    "Bird4_BUY",      "Bird5_BUY",     "Bird_Sceletone_BUY",
    "Bird2_select",   "isTeached",     "unlockThegift_clickdown",
    "exit_giftpage",  "later"};

size_t resident_bytes() {
  std::ifstream statm("/proc/self/statm");
  size_t total = 0, resident = 0;
  statm >> total >> resident;
  return resident * static_cast<size_t>(::sysconf(_SC_PAGESIZE));
}

struct Control {
  std::string name;
  bool fires_on_down;  // a pointer-down trigger rather than a button
};

std::vector<Control> shown_controls(const eng::Scene& scene) {
  std::vector<Control> found;
  scene.visit([&](eng::GameObject& o) {
    if (!o.shown_in_hierarchy()) return;
    if (const auto* b = o.get<eng::Button>(); b && b->enabled() && b->accepts_pointer()) {
      found.push_back({o.name(), false});
    } else if (const auto* t = o.get<eng::PointerDownTrigger>(); t && t->enabled()) {
      found.push_back({o.name(), true});
    }
  });
  return found;
}

// "Restart_level#3" is one more control for "Restart_level".
std::string operation_of(const std::string& name) {
  return name.substr(0, name.find('#'));
}

// Seeded random play. After a load straight into play it sometimes hands the level to its winning
// script, since random taps alone would rarely get past level 0.
class Player {
 public:
  Player(eng::Engine& engine, const std::filesystem::path& assets, uint32_t seed)
      : m_engine(engine), m_rng(seed) {
    for (int level = 0; level < 8; ++level) {
      m_solutions.push_back(eng::load_input_script(
          assets / "levels" / ("level" + std::to_string(level) + ".solution")));
    }
    engine.set_scene_loaded_hook([this](eng::Scene&) { on_load(); });
  }

  void before_frame() {
    if (m_script) {
      m_script->feed(m_engine.scene_frame(), m_engine.pointer());
      if (m_engine.scene_frame() >= m_script->last_frame() + kAfterLastTapFrames) m_script.reset();
      return;
    }
    const auto& store = m_engine.store();
    gift_opened = gift_opened || store.get_int(keys::SANTA) == 1;
    for (const char* key :
         {keys::buyBird1, keys::buyBird22, keys::buyBird2, keys::buyBird3, keys::buyBird4}) {
      bought = bought || store.get_int(key) != 0;
    }
    if (chance(1, 12)) m_engine.pointer().tap_away();
    if (--m_until_press > 0) return;
    m_until_press = std::uniform_int_distribution<int>(30, 300)(m_rng);
    press_something();
  }

  std::map<std::string, int> presses;
  std::set<int32_t> levels_played;
  int loads = 0;
  int scripted_runs = 0;
  bool gift_opened = false;
  bool bought = false;

 private:
  bool chance(int in, int of) { return std::uniform_int_distribution<int>(1, of)(m_rng) <= in; }

  void on_load() {
    ++loads;
    m_script.reset();
    const auto& store = m_engine.store();
    const int32_t level = store.get_int(keys::level);
    const bool in_play =
        store.get_int(keys::isRestart) == 1 && store.get_int(keys::isTeacheing) == 1;
    if (!in_play || level < 0 || level > 7) return;
    levels_played.insert(level);
    if (!chance(2, 3)) return;
    m_script.emplace(m_solutions[static_cast<size_t>(level)]);
    ++scripted_runs;
  }

  void press_something() {
    const auto shown = shown_controls(*m_engine.active_scene());
    if (shown.empty()) return;
    std::vector<const Control*> flow;
    for (const auto& c : shown) {
      if (kFlowControls.contains(operation_of(c.name))) flow.push_back(&c);
      // On the gift page a player goes for the present first.
      if (c.fires_on_down && chance(1, 2)) flow = {&c};
    }
    const Control& pick =
        !flow.empty() && chance(4, 5)
            ? *flow[std::uniform_int_distribution<size_t>(0, flow.size() - 1)(m_rng)]
            : shown[std::uniform_int_distribution<size_t>(0, shown.size() - 1)(m_rng)];
    ++presses[operation_of(pick.name)];
    if (pick.fires_on_down) {
      m_engine.pointer().down_control(pick.name);
    } else {
      m_engine.pointer().press_control(pick.name);
    }
  }

  eng::Engine& m_engine;
  std::mt19937 m_rng;
  std::vector<std::vector<eng::ScriptEvent>> m_solutions;
  std::optional<nestward::app::ScriptFeed> m_script;
  int m_until_press = 60;
};

TEST(Soak, AnHourOfPlayKeepsObjectsAndMemoryFlat) {
  test_support::GameHarness h;
  const std::filesystem::path assets = NESTWARD_BUILD_ASSET_DIR;
  nestward::register_game_scenes(h.engine, nestward::GameAssets{assets});
  Player player(h.engine, assets, 20240611);
  h.engine.load_scene(nestward::names::splash_scene);

  size_t first_minute_objects = 0;
  size_t most_objects = 0;
  int64_t most_objects_frame = 0;
  size_t start_rss = 0;
  size_t most_rss = 0;
  while (h.engine.frame() < kFrames) {
    player.before_frame();
    h.engine.step_frame();
    const int64_t frame = h.engine.frame();
    const size_t objects = h.scene().object_count();
    if (frame <= kMinute) {
      first_minute_objects = std::max(first_minute_objects, objects);
      if (frame == kMinute) start_rss = most_rss = resident_bytes();
    } else if (objects > most_objects) {
      most_objects = objects;
      most_objects_frame = frame;
    }
    if (frame > kMinute && frame % kMinute == 0) most_rss = std::max(most_rss, resident_bytes());
  }

  // The hour went where it should: through scene loads, several levels, the shop and the gift.
  EXPECT_GE(player.loads, 50);
  EXPECT_GE(player.levels_played.size(), 4u);
  EXPECT_GE(player.scripted_runs, 10);
  EXPECT_GT(player.presses["openShop"], 0);
  EXPECT_TRUE(player.gift_opened);
  EXPECT_GT(player.presses["exit_giftpage"], 0);
  EXPECT_TRUE(player.bought);

  EXPECT_LE(most_objects, 2 * first_minute_objects) << "at frame " << most_objects_frame;
#ifndef NESTWARD_ASAN
  // AddressSanitizer holds freed memory in quarantine, so there the leak checker stands in.
  EXPECT_LT(most_rss - start_rss, 20 * kMiB) << "from " << start_rss / kMiB << " MiB";
#endif
  RecordProperty("scene_loads", player.loads);
  RecordProperty("most_objects", static_cast<int>(most_objects));
  RecordProperty("rss_growth_kib", static_cast<int>((most_rss - start_rss) / 1024));
}

}  // namespace
