#include "game/replays/ghost_run.hpp"

#include <cmath>
#include <cstdlib>
#include <string_view>

#include "engine/core/game_object.hpp"
#include "game/scenes/gameplay_scene.hpp"
#include "game/scenes/scene_resources.hpp"
#include "game/state/keys.hpp"
#include "game/state/shared_flags.hpp"

namespace nestward::replays {

namespace {

using Bird = flags::s_birdMovement_shared;

// The frames of the record's ending and its distance are matched this closely, so that where a
// run is said to end (the frame the bird was hidden, or the one after) does not matter.
constexpr int64_t kEndFrames = 2;
constexpr float kEndDistance = 0.1f;
// The ghost stays on after its run's end long enough to be seen coming to rest.
constexpr int64_t kFramesAfterEnd = 120;

}  // namespace

GhostRun::GhostRun(std::shared_ptr<const SceneResources> resources, RunRecord run,
                   std::shared_ptr<GhostPath> path)
    : m_resources(std::move(resources)),
      m_run(std::move(run)),
      m_path(std::move(path)),
      m_store(eng::SaveStore::open_in_memory()) {
  // The state the run began from; everything else is a fresh player's.
  const RunStart& start = m_run.start;
  m_store->set_int(keys::level, start.level);
  m_store->set_int(keys::selectBird, start.bird);
  m_store->set_int(keys::isTeacheing, start.isTeacheing);
  m_store->set_int(keys::isRestart, start.start_frame == 0 ? 1 : 0);
  m_store->set_string(keys::gift, keys::gift_got);
  flags::FlagValues values;
  values.needReward = start.needReward;
  values.isHited = start.isHited;
  values.isUnder_delete = start.isUnder_delete;
  values.isWin = start.isWin;
  values.isFinish_Started = start.isFinish_Started;
  flags::set_flags(values);

  m_device = std::make_unique<eng::Device>(m_quiet);
  m_engine = std::make_unique<eng::Engine>(*m_store, m_audio, *m_device);
  m_engine->set_warnings(m_quiet);
  const auto held = m_resources;
  m_engine->register_scene(names::gameplay_scene,
                           [held](eng::Scene& scene) { build_gameplay_scene(scene, *held); });
  m_engine->load_scene(names::gameplay_scene);
  int skin = 0;
  m_engine->active_scene()->visit([&](eng::GameObject& o) {
    if (!m_bird && o.tag() == tags::Player) m_bird = &o;
  });
  if (m_bird) {
    int k = 0;
    for (const auto& child : m_bird->children()) {
      if (!child->name().starts_with("Skin ")) continue;
      if (child->shown()) skin = k;
      ++k;
    }
  }
  m_path->set_skin(skin);
}

GhostRun::~GhostRun() = default;

bool GhostRun::ended_as_recorded() const {
  if (!m_bird) return false;
  const bool shown = m_bird->shown_in_hierarchy();
  bool ended = false;
  switch (m_run.outcome.end) {
    case RunEnd::Died:
      ended = !shown;
      break;
    case RunEnd::Halted:
      ended = shown && Bird::isDead && !Bird::isFinish_Started;
      break;
    case RunEnd::Won:
      ended = shown && Bird::isDead && Bird::isFinish_Started;
      break;
  }
  return ended && std::fabs(m_bird->position().x - m_run.outcome.distance) <= kEndDistance;
}

void GhostRun::note_frame(int64_t frame) {
  GhostFrame noted;
  if (m_bird) {
    noted.bird = {m_bird->position().x, m_bird->position().y};
    noted.bird_shown = m_bird->shown_in_hierarchy();
  }
  // Eggs are spawned at the top of the scene.
  for (const auto& root : m_engine->active_scene()->roots()) {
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
  const int64_t frame = m_engine->frame();
  auto& pointer = m_engine->pointer();
  if (m_run.start.start_frame != 0 && frame == m_run.start.start_frame) {
    pointer.press_control("clickedTostart");
  }
  // Taps on one frame are one release: a finger lifts once a frame at most.
  bool tap = false;
  while (m_next_tap < m_run.taps.size() && m_run.taps[m_next_tap] <= frame) {
    tap = true;
    ++m_next_tap;
  }
  if (tap) pointer.tap_away();
  m_engine->step_frame();
  note_frame(frame);

  const int64_t end = m_run.outcome.end_frame;
  if (!m_matched && std::llabs(frame - end) <= kEndFrames) m_matched = ended_as_recorded();
  if (frame >= end + kEndFrames && !m_matched) {
    m_path->finish(GhostEnd::Differed);
    m_done = true;
  } else if (frame >= end + kFramesAfterEnd) {
    m_path->finish(GhostEnd::AsRecorded);
    m_done = true;
  }
  return !m_done;
}

}  // namespace nestward::replays
