#include "game/replays/ghost_planner.hpp"

#include <exception>
#include <utility>

#include "engine/base/scope_exit.hpp"
#include "game/replays/ghost_run.hpp"
#include "game/scenes/scene_resources.hpp"

namespace nestward::replays {

namespace {

// A copy the replay may use beside the game: the pictures already made are shared (they are never
// changed), the cache that makes new ones is its own.
std::shared_ptr<const SceneResources> replay_copy(const SceneResources& resources) {
  auto copy = std::make_shared<SceneResources>(resources);
  copy->art = std::make_shared<ArtCache>(*resources.art);
  return copy;
}

}  // namespace

GhostPlanner::GhostPlanner(std::shared_ptr<const SceneResources> resources, Pace pace, bool waits)
    : m_resources(std::move(resources)), m_pace(pace), m_waits(waits) {}

GhostPlanner::~GhostPlanner() {
  stop();
}

void GhostPlanner::stop() {
  if (m_thread.joinable()) {
    m_stop = true;
    m_thread.join();
  }
  m_stop = false;
  m_slices.reset();
  m_slice_resources.reset();
  if (m_path && m_path->end() == GhostEnd::Running) m_path->finish(GhostEnd::Stopped);
}

std::shared_ptr<const GhostPath> GhostPlanner::path_for(const RunRecord& run) {
  if (m_run && *m_run == run && m_path && m_path->end() != GhostEnd::Stopped) return m_path;
  stop();
  m_run = run;
  m_path = std::make_shared<GhostPath>();
  if (m_pace == Pace::OwnThread) {
    auto resources = replay_copy(*m_resources);
    m_thread = std::thread([this, resources, run, path = m_path] {
      // A fresh thread: its run flags are the process-start ones, and the game's are untouched.
      try {
        GhostRun replay(resources, run, path);
        while (!m_stop && replay.step()) {
        }
      } catch (const std::exception&) {
        path->finish(GhostEnd::Differed);
      }
      if (path->end() == GhostEnd::Running) path->finish(GhostEnd::Stopped);
    });
  } else {
    m_slice_resources = m_resources;  // the same thread as the game's
    m_last_slice = std::chrono::steady_clock::now();
  }
  return m_path;
}

void GhostPlanner::play_slice(std::optional<std::chrono::microseconds> budget) {
  if (!m_slices && !m_slice_resources) return;
  using Clock = std::chrono::steady_clock;
  const auto started = Clock::now();
  const flags::Snapshot game = flags::take_snapshot();
  flags::restore(m_slice_flags);
  const eng::ScopeExit restore([&] {
    m_slice_flags = flags::take_snapshot();
    flags::restore(game);
  });
  try {
    if (!m_slices) {
      // Building the replay's world takes a slice of its own.
      m_slices = std::make_unique<GhostRun>(std::move(m_slice_resources), *m_run, m_path);
      m_slice_resources.reset();
      if (budget) return;
    }
    do {
      if (!m_slices->step()) {
        m_slices.reset();
        return;
      }
    } while (!budget || Clock::now() - started < *budget);
  } catch (const std::exception&) {
    m_path->finish(GhostEnd::Differed);
    m_slices.reset();
    m_slice_resources.reset();
  }
}

void GhostPlanner::before_reading() {
  if (!m_path) return;
  if (m_pace == Pace::InSlices) {
    if (m_waits) return play_slice(std::nullopt);
    const auto now = std::chrono::steady_clock::now();
    if (now - m_last_slice < kSliceSpacing) return;
    m_last_slice = now;
    return play_slice(kSliceBudget);
  }
  if (m_waits) m_path->wait_for_end();
}

}  // namespace nestward::replays
