/*
 * Plays a recorded run in an engine of its own and judges whether it ends as recorded. The
 * constructor seeds the save and the flags, then loads the gameplay scene. After that the caller
 * puts before_frame, which feeds the taps, and after_frame, which asks the recorder for a finished
 * run, around each engine step until over() is true. The first outcome seen settles the banner,
 * the verdict and how long the ending stays.
 */
#include "app/replay_theatre.hpp"

#include <utility>

#include "engine/base/warn.hpp"
#include "engine/runtime/engine.hpp"
#include "engine/store/save_store.hpp"
#include "game/replays/replay_plan.hpp"
#include "game/scenes/replay_banner.hpp"
#include "game/scenes/scene_registry.hpp"
#include "game/scenes/scene_resources.hpp"
#include "game/state/keys.hpp"

namespace nestward::app {

namespace {

// How long its ending stays on screen, and how long past its recorded end a replay that has not
// ended is given.
constexpr int64_t kEndingFrames = 180;
constexpr int64_t kOverdueFrames = 600;

}  // namespace

ReplayTheatre::ReplayTheatre(replays::RunRecord run,
                             std::shared_ptr<const SceneResources> resources, uint64_t level_set,
                             eng::AudioBackend& audio, Settings settings, std::ostream& warnings)
    : m_run(std::move(run)),
      m_warnings(warnings),
      m_device(warnings),
      m_store(eng::SaveStore::open_in_memory()),
      m_script(replays::replay_script(m_run)),
      m_recorder(level_set) {
  // The seed is written first, so the caller's two switches win over whatever it holds for those
  // keys.
  replays::seed_replay_save(m_run.start, *m_store);
  m_store->set_int(keys::muted, settings.muted);
  m_store->set_int(keys::vibrate, settings.vibrate);
  m_engine = std::make_unique<eng::Engine>(*m_store, audio, m_device);
  m_engine->set_warnings(warnings);
  register_game_scenes(*m_engine, std::move(resources));
  // It runs on: a pause would wait for a tap, and here a tap skips.
  m_engine->set_pause_rule([] { return false; });
  // Both hooks are set before the load_scene below, so that the first scene is covered too.
  m_engine->set_scene_loading_hook([this](std::string_view name) {
    // The line belongs to the scene about to be dropped.
    m_banner_hint = nullptr;
    m_recorder.scene_loading(*m_store, name);
  });
  m_engine->set_scene_loaded_hook(
      [this](eng::Scene& scene) { m_banner_hint = add_replay_banner(scene); });
  // Set last before the load, so the scene starts from the run's flags and not from what the
  // thread held.
  replays::set_replay_flags(m_run.start);
  m_engine->load_scene(names::gameplay_scene);
}

ReplayTheatre::~ReplayTheatre() = default;

void ReplayTheatre::before_frame(eng::PointerInput& player) {
  player.take_back();
  for (const auto& event : player.take_events()) {
    if (event.kind == eng::PointerEvent::Kind::Release) m_skip_requested = true;
  }
  if (std::exchange(m_skip_requested, false)) skip_to_end();
  m_script.feed(m_engine->frame(), m_engine->pointer());
}

// Plays the remaining frames within one call, in the caller's own order of feed, step and
// after_frame, so skipping gives the same outcome as watching. With a recorded end at frame 1000
// it gives up once the frame passes 1600. Once an outcome is known the loop does nothing, so a tap
// during the ending does not cut it short.
void ReplayTheatre::skip_to_end() {
  const auto last = static_cast<int64_t>(m_run.outcome.end_frame);
  while (!m_replayed && m_engine->frame() <= last + kOverdueFrames && !m_engine->quit_requested()) {
    m_script.feed(m_engine->frame(), m_engine->pointer());
    m_engine->step_frame();
    after_frame();
  }
}

void ReplayTheatre::after_frame() {
  const auto run = m_recorder.frame_done(*m_engine);
  // A later run in the same engine is ignored, so the verdict stays with the first.
  if (!run || m_replayed) return;
  m_replayed = run->outcome;
  m_end_seen_at = m_engine->frame();
  // matches() reads m_replayed, which therefore has to be set above.
  if (matches()) return set_replay_banner_ended(m_banner_hint);
  eng::warn(m_warnings, "this replay ended differently from the run its code records: it ",
            replays::describe(*m_replayed), ", the run ", replays::describe(m_run.outcome),
            "; it is not shown as that run");
  set_replay_banner_mismatch(m_banner_hint);
}

// An ending seen at frame 1000 makes this true from frame 1180. With no ending and a recorded end
// at 1000 it turns true at frame 1601, so a replay that strays still finishes.
bool ReplayTheatre::over() const {
  if (m_replayed) return m_engine->frame() - m_end_seen_at >= kEndingFrames;
  return m_engine->frame() > static_cast<int64_t>(m_run.outcome.end_frame) + kOverdueFrames;
}

nlohmann::json ReplayTheatre::report_json() const {
  auto outcome_json = [](const replays::RunOutcome& o) {
    const char* end = o.end == replays::RunEnd::Won      ? "won"
                      : o.end == replays::RunEnd::Halted ? "halted"
                                                         : "died";
    return nlohmann::json{
        {"end", end}, {"distance", o.distance}, {"coins", o.coins}, {"end_frame", o.end_frame}};
  };
  // "replayed" is null while no ending has been seen, and "matches" is then false.
  return nlohmann::json{{"level", m_run.start.level},
                        {"bird", m_run.start.bird},
                        {"taps", m_run.taps.size()},
                        {"recorded", outcome_json(m_run.outcome)},
                        {"replayed", m_replayed ? outcome_json(*m_replayed) : nlohmann::json()},
                        {"matches", matches()}};
}

}  // namespace nestward::app
