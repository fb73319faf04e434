// The cost of one simulated frame of play, against the cost of the bare Box2D step under it.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "bench/bare_play.hpp"
#include "bench/ghost_race.hpp"
#include "bench/headless_game.hpp"
#include "bench/plain_prefs.hpp"
#include "engine/base/time.hpp"
#include "game/levels/level_map.hpp"
#include "game/scenes/play_physics.hpp"

namespace {

// Frames played before timing starts: the run is under way and the first eggs are down.
constexpr int kWarmFrames = 120;

void set_profile_counters(benchmark::State& state, const bench::LevelProfile& p) {
  state.counters["eggs"] = p.mean_eggs;
  state.counters["eggs_awake"] = p.mean_awake_eggs;
  state.counters["eggs_max"] = p.max_eggs;
  state.counters["bodies"] = p.mean_bodies;
  state.counters["objects"] = static_cast<double>(p.objects);
  state.counters["level_frames"] = p.frames;
  state.counters["writing_frames"] = p.writing_frames;
}

// One frame of the real scene in play, from 120 frames into the level to its end, again and
// again; the bird follows the level's winning script, and each replay is prepared untimed.
void run_sim_frames(benchmark::State& state, bench::HeadlessGame& game, bench::LevelRun& run) {
  run.restart();
  run.advance(kWarmFrames);
  for (auto _ : state) {
    if (run.ended()) {
      state.PauseTiming();
      run.restart();
      run.advance(kWarmFrames);
      state.ResumeTiming();
    }
    run.step();
  }
  benchmark::DoNotOptimize(game.engine().frame());
}

void sim_frame(benchmark::State& state, float best_distance, bool ghost = false) {
  const int level = static_cast<int>(state.range(0));
  bench::HeadlessGame game;
  const bench::LevelProfile profile =
      bench::profile_level(game, level, kWarmFrames, bench::build_assets(), best_distance);
  if (!profile.won) {
    state.SkipWithError("the level's script no longer wins it");
    return;
  }
  std::unique_ptr<bench::GhostRace> race;
  if (ghost) race = std::make_unique<bench::GhostRace>(game, level);
  bench::LevelRun run(game, level, bench::build_assets(), best_distance);
  run_sim_frames(state, game, run);
  set_profile_counters(state, profile);
}

// A first flight: the bird beats its best distance every frame, so every frame saves.
void BM_SimFrame(benchmark::State& state) {
  sim_frame(state, 0.0f);
}
BENCHMARK(BM_SimFrame)->DenseRange(0, 7)->Unit(benchmark::kMicrosecond)->ReportAggregatesOnly(true);

// The same play on a save whose best distance lies beyond the level: only landings save.
void BM_SimFrameRecordHeld(benchmark::State& state) {
  sim_frame(state, 1.0e6f);
}
BENCHMARK(BM_SimFrameRecordHeld)
    ->DenseRange(0, 7)
    ->Unit(benchmark::kMicrosecond)
    ->ReportAggregatesOnly(true);

// BM_SimFrameRecordHeld with the level's win racing beside the bird as a ghost, its path replayed
// before play: what the ghost adds to a frame of play.
void BM_SimFrameGhost(benchmark::State& state) {
  sim_frame(state, 1.0e6f, true);
}
BENCHMARK(BM_SimFrameGhost)
    ->DenseRange(0, 7)
    ->Unit(benchmark::kMicrosecond)
    ->ReportAggregatesOnly(true);

// Level 0 with its terrain repeated K times to the right: what terrain size costs per frame.
void BM_SimFrameScaled(benchmark::State& state) {
  const bench::ScaledAssets assets(static_cast<int>(state.range(0)));
  bench::HeadlessGame game(assets.root());
  const bench::LevelProfile profile = bench::profile_level(game, 0, kWarmFrames, assets.root());
  if (!profile.won) {
    state.SkipWithError("the level's script no longer wins it");
    return;
  }
  bench::LevelRun run(game, 0, assets.root());
  run_sim_frames(state, game, run);
  set_profile_counters(state, profile);
  state.counters["world_bodies"] = static_cast<double>(game.engine().physics().body_count());
}
BENCHMARK(BM_SimFrameScaled)
    ->Arg(1)
    ->Arg(4)
    ->Arg(16)
    ->Unit(benchmark::kMicrosecond)
    ->ReportAggregatesOnly(true);

// The part of a frame of play that is the save: while the bird is past its best distance it writes
// "highscore" every frame, and every frame that wrote commits (the in-memory save of the benches).
void BM_SimFrameCommit(benchmark::State& state) {
  bench::HeadlessGame game;
  game.seed(0);
  game.load_gameplay();
  eng::SaveStore& store = game.engine().store();
  float best = 0.0f;
  for (auto _ : state) {
    best += 0.05f;
    store.set_float(nestward::keys::highscore, best);
    benchmark::DoNotOptimize(store.commit());
  }
  state.counters["keys"] = static_cast<double>(store.entries().size());
}
BENCHMARK(BM_SimFrameCommit)->Unit(benchmark::kMicrosecond)->ReportAggregatesOnly(true);

// ---- The physics floor: the same bodies in a bare Box2D world, no engine around it. ----

// The same sizes and cell-to-body rules as the authored scene.
using namespace nestward::play_physics;
constexpr float kLevelSpeed[8] = {3.0f, 3.5f, 4.0f, 4.5f, 4.5f, 5.0f, 5.0f, 5.0f};
// Steps before the stack is put back at the start, well short of the first wall of any level.
constexpr int kStepsPerRun = 90;
constexpr float kRestingFrom = 10.0f;
constexpr float kRestingGap = 0.7f;

class BareWorld {
 public:
  // `eggs` ride in the column under the bird; `resting` lie asleep further on, as eggs left
  // behind walls do in play.
  BareWorld(const nestward::LevelMap& map, int eggs, int resting, float speed)
      : m_world(b2Vec2(0.0f, kGravity)), m_speed(speed) {
    for (const auto& box : map.boxes) add_box(box);
    const float width = map.max_x - map.min_x;
    const float centre_x = (map.max_x + map.min_x) / 2;
    add_static(centre_x, map.min_y - 3.0f, width + 40.0f, 1.0f, false);   // pit floor
    add_static(map.min_x - 8.0f, 0.0f, 1.0f, 60.0f, false);               // remover behind
    add_static(centre_x, map.min_y - 12.0f, width + 60.0f, 1.0f, false);  // remover below
    for (const auto& marker : map.markers) {
      // The start is no body, and a taught player's tutorial gate is switched off.
      if (marker.symbol == 'S' || marker.symbol == '?') continue;
      add_static(marker.x, marker.y, 0.6f, 0.6f, true);
    }

    const float floor_top = map.start_y - nestward::kLevelCellSize / 2;
    b2BodyDef bird_def;
    bird_def.type = b2_dynamicBody;
    bird_def.fixedRotation = true;
    m_bird = m_world.CreateBody(&bird_def);
    add_fixture(*m_bird, kBirdSize, kBirdSize, b2Vec2(0, 0), 0.0f);
    add_fixture(*m_bird, kFeetWidth, kFeetHeight, b2Vec2(0, -kFeetBelow),
                0.0f);  // running: no grip
    m_start.push_back(b2Vec2(map.start_x, floor_top + kEggHeight * static_cast<float>(eggs) +
                                              kFeetBelow + kFeetHeight / 2));
    for (int i = 0; i < eggs; ++i) {
      b2BodyDef def;
      def.type = b2_dynamicBody;
      def.fixedRotation = true;
      b2Body* egg = m_world.CreateBody(&def);
      add_fixture(*egg, kEggWidth, kEggHeight, b2Vec2(0, 0), 0.0f);
      m_eggs.push_back(egg);
      m_start.push_back(
          b2Vec2(map.start_x, floor_top + kEggHeight * (static_cast<float>(i) + 0.5f)));
    }
    for (int i = 0; i < resting; ++i) {
      b2BodyDef def;
      def.type = b2_dynamicBody;
      def.fixedRotation = true;
      def.awake = false;
      // Beyond what the bird reaches before each reset, so nothing wakes them.
      def.position.Set(map.start_x + kRestingFrom + kRestingGap * static_cast<float>(i),
                       floor_top + kEggHeight / 2);
      add_fixture(*m_world.CreateBody(&def), kEggWidth, kEggHeight, b2Vec2(0, 0), 0.0f);
    }
    reset();
  }

  void reset() {
    m_bird->SetTransform(m_start[0], 0.0f);
    m_bird->SetLinearVelocity(b2Vec2(0, 0));
    for (size_t i = 0; i < m_eggs.size(); ++i) {
      m_eggs[i]->SetTransform(m_start[i + 1], 0.0f);
      m_eggs[i]->SetLinearVelocity(b2Vec2(0, 0));
    }
    m_steps = 0;
  }
  bool run_over() const { return m_steps >= kStepsPerRun; }

  // What any engine must do for this game each frame: drive the bird, keep the eggs under it, step.
  void step() {
    const b2Vec2 v = m_bird->GetLinearVelocity();
    m_bird->SetLinearVelocity(b2Vec2(m_speed, v.y));
    const float x = m_bird->GetPosition().x;
    for (b2Body* egg : m_eggs) {
      egg->SetTransform(b2Vec2(x, egg->GetPosition().y), 0.0f);
      egg->SetAwake(true);
    }
    m_world.Step(eng::kFrameTime, 8, 3);
    ++m_steps;
  }
  int body_count() const { return m_world.GetBodyCount(); }

 private:
  void add_box(const nestward::LevelBox& box) {
    using nestward::TileKind;
    if (box.kind == TileKind::BlockTop) {
      const float y = box.y - kSafeSkin / 2;
      add_static(box.x, y, box.w, box.h - kSafeSkin, false);
      add_static(box.x + kSafeSkinSetBack / 2, y + box.h / 2, box.w - kSafeSkinSetBack, kSafeSkin,
                 false);
      return;
    }
    const bool low = box.kind == TileKind::Spikes || box.kind == TileKind::Finish;
    const float height = low ? std::min(box.h, kLowHeight) : box.h;
    add_static(box.x, box.y - (box.h - height) / 2, box.w, height, false);
  }
  void add_static(float x, float y, float w, float h, bool sensor) {
    b2BodyDef def;
    def.position.Set(x, y);
    b2Body* body = m_world.CreateBody(&def);
    b2Fixture* f = add_fixture(*body, w, h, b2Vec2(0, 0), 1.0f);
    f->SetSensor(sensor);
  }
  static b2Fixture* add_fixture(b2Body& body, float w, float h, b2Vec2 centre, float friction) {
    b2PolygonShape shape;
    shape.SetAsBox(w / 2, h / 2, centre, 0.0f);
    b2FixtureDef def;
    def.shape = &shape;
    def.density = 1.0f;
    def.friction = friction;
    return body.CreateFixture(&def);
  }

  b2World m_world;
  float m_speed;
  b2Body* m_bird = nullptr;
  std::vector<b2Body*> m_eggs;
  std::vector<b2Vec2> m_start;
  int m_steps = 0;
};

// The physics floor under BM_SimFrameRecordHeld/N: the same play's bodies and the game's changes
// to them between steps (eggs made under the bird and dropped at walls, the bird's speed, eggs
// moved with it, bodies switched off) given to a bare Box2D world, stepped over the same frames,
// with a contact listener as any game needs. It hits what the play hit. With `after_step` each
// step is followed by that work, as a frame of play follows its step with the save.
template <typename AfterStep>
void bare_play_steps(benchmark::State& state, AfterStep after_step) {
  const int level = static_cast<int>(state.range(0));
  bench::HeadlessGame game;
  bench::LevelRun run(game, level, bench::build_assets(), 1.0e6f);
  run.restart();
  run.advance(kWarmFrames);
  bench::PlayRecorder recorder;
  eng::PhysicsWorld& physics = game.engine().physics();
  physics.before_step = [&recorder](const b2World& world) { recorder(world); };
  while (!run.ended()) run.step();
  physics.before_step = nullptr;
  if (!nestward::flags::s_birdMovement_shared::isFinish_Started) {
    state.SkipWithError("the level's script no longer wins it");
    return;
  }
  const eng::Vec2 g = physics.gravity();
  bench::BarePlay bare(recorder.shots, b2Vec2(g.x, g.y));
  bare.reset();
  for (auto _ : state) {
    if (bare.over()) {
      state.PauseTiming();
      bare.reset();
      state.ResumeTiming();
    }
    bare.step();
    after_step();
  }
  state.counters["steps"] = static_cast<double>(bare.steps());
  state.counters["made"] = bare.made_per_step();
  state.counters["dropped"] = bare.dropped_per_step();
  state.counters["moved"] = bare.moved_per_step();
  state.counters["sped"] = bare.sped_per_step();
  state.counters["bodies"] =
      recorder.shots.empty() ? 0.0 : static_cast<double>(recorder.shots.back().size());
}

void BM_BarePlayStep(benchmark::State& state) {
  bare_play_steps(state, [] {});
}
BENCHMARK(BM_BarePlayStep)
    ->DenseRange(0, 7)
    ->Unit(benchmark::kMicrosecond)
    ->ReportAggregatesOnly(true);

// The floor under BM_SimFrame/N: the same bare steps, each followed by plain SQLite's commit of a
// new "highscore" (in memory, as BM_SimFrameCommitFloor writes it). Against BM_BarePlayStep/N it
// gives what plain SQLite's commit costs between steps, where the physics has just used the caches.
void BM_BarePlayStepCommit(benchmark::State& state) {
  bench::PlainFirstFlight save;
  if (!save.ready()) {
    state.SkipWithError("cannot open a database");
    return;
  }
  bare_play_steps(state, [&save] { save.write(); });
}
BENCHMARK(BM_BarePlayStepCommit)
    ->DenseRange(0, 7)
    ->Unit(benchmark::kMicrosecond)
    ->ReportAggregatesOnly(true);

// The floor under BM_SceneReload's physics: the Box2D bodies of all eight layouts (as the scene
// builds every level on each load) made in bare worlds and dropped again.
void BM_ReloadBodiesFloor(benchmark::State& state) {
  std::vector<nestward::LevelMap> maps;
  for (int level = 0; level < 8; ++level)
    maps.push_back(
        nestward::load_level_map(bench::level_file(bench::build_assets(), level, ".txt")));
  int bodies = 0;
  for (auto _ : state) {
    bodies = 0;
    for (int level = 0; level < 8; ++level) {
      const BareWorld world(maps[static_cast<size_t>(level)], 0, 0, kLevelSpeed[level]);
      bodies += world.body_count();
    }
  }
  state.counters["bodies"] = bodies;
}
BENCHMARK(BM_ReloadBodiesFloor)->Unit(benchmark::kMicrosecond)->ReportAggregatesOnly(true);

}  // namespace
