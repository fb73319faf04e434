#include "game/replays/ghost_run.hpp"

#include "engine/core/game_object.hpp"
#include "game/replays/replay_plan.hpp"
#include "game/scenes/gameplay_scene.hpp"
#include "game/scenes/scene_resources.hpp"
#include "game/state/keys.hpp"
#include "game/state/shared_flags.hpp"

namespace nestward::replays {

namespace {

using Bird = flags::s_birdMovement_shared;

// The ghost stays on after its run's end long enough to be seen coming to rest.
constexpr int64_t kFramesAfterEnd = 120;
// A replay that has not ended this long after its record's end never will as that run.
constexpr int64_t kFramesPastRecordedEnd = 60;

}  // namespace

GhostRun::GhostRun(std::shared_ptr<const SceneResources> resources, RunRecord run,
                   std::shared_ptr<GhostPath> path)
    : m_run(std::move(run)),
      m_path(std::move(path)),
      m_game(std::move(resources)),
      m_input(replay_script(m_run)),
      m_recorder(m_run.level_set) {
  seed_replay_save(m_run.start, m_game.store());
  set_replay_flags(m_run.start);
  m_recorder.scene_loading(m_game.store(), names::gameplay_scene);
  m_game.load();
}

GhostRun::~GhostRun() = default;

void GhostRun::note_frame(int64_t frame) {
  GhostFrame noted;
  if (m_game.player()) {
    noted.bird = {m_game.player()->position().x, m_game.player()->position().y};
    noted.bird_shown = m_game.player()->shown_in_hierarchy();
  }
  // Eggs are spawned at the top of the scene.
  for (const auto& root : m_game.engine().active_scene()->roots()) {
    if (root->destroyed() || !root->shown_in_hierarchy() || root->tag() != tags::Eggs) continue;
    noted.eggs.push_back({root->position().x, root->position().y});
  }
  m_path->add(std::move(noted));
  if (!m_started && Bird::isStarted) {
    m_started = true;
    m_path->set_started_at(frame);
  }
}

bool GhostRun::step() {
  if (m_done) return false;
  const int64_t frame = m_game.engine().frame();
  while (m_next_input < m_input.size() && m_input[m_next_input].frame <= frame) {
    m_game.engine().pointer().play(m_input[m_next_input++]);
  }
  m_game.engine().step_frame();
  note_frame(frame);

  // The replay's end is judged as the game judges the player's runs.
  if (!m_ended_at) {
    if (const auto replayed = m_recorder.frame_done(m_game.engine())) {
      if (replayed->outcome != m_run.outcome) {
        m_path->finish(GhostEnd::Differed);
        m_done = true;
        return false;
      }
      m_ended_at = frame;
    } else if (frame > int64_t{m_run.outcome.end_frame} + kFramesPastRecordedEnd) {
      m_path->finish(GhostEnd::Differed);
      m_done = true;
      return false;
    }
  }
  if (m_ended_at && frame >= *m_ended_at + kFramesAfterEnd) {
    m_path->finish(GhostEnd::AsRecorded);
    m_done = true;
  }
  return !m_done;
}

}  // namespace nestward::replays
