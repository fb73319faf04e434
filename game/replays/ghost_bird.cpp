#include "game/replays/ghost_bird.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.hpp"
#include "engine/core/scene.hpp"
#include "engine/store/key_store.hpp"
#include "engine/ui/draw_target.hpp"
#include "game/replays/ghost_planner.hpp"
#include "game/replays/run_record.hpp"
#include "game/scenes/level_builder.hpp"
#include "game/state/keys.hpp"
#include "game/state/shared_flags.hpp"

namespace nestward::replays {

namespace {
using Bird = flags::s_birdMovement_shared;
}

void GhostBird::on_create() {
  m_runs = scene().services().find<RunsDb>();
  m_planner = scene().services().find<GhostPlanner>();
  // Authored after the flow controller, which has mended a saved level out of range by now.
  m_level = eng::store_of(*this).get_int(keys::level);
  ask_for_path();
}

void GhostBird::ask_for_path() {
  if (m_asked || !m_runs || !m_planner || !m_planner->shown()) return;
  m_asked = true;
  if (const auto best = m_runs->best_win(m_level)) m_path = m_planner->path_for(*best);
}

int64_t GhostBird::scene_frame() const {
  return scene().frame() - scene().start_frame();
}

int64_t GhostBird::path_index() const {
  const int64_t ghost_start = m_path->started_at().value_or(0);
  // Until the player's first tap the ghost waits on the line, as the player's bird does.
  if (!m_player_started_at) return ghost_start;
  return ghost_start + (scene_frame() - *m_player_started_at);
}

void GhostBird::on_frame() {
  if (!m_player_started_at && Bird::isStarted) m_player_started_at = scene_frame();
  m_frame.reset();
  if (!m_runs || !m_planner) return;
  if (!m_planner->shown()) {
    m_state = State::Off;
    return;
  }
  ask_for_path();  // the switch may have been turned on on the pause card
  if (!m_path) {
    m_state = State::None;
    return;
  }
  m_planner->before_reading();
  switch (m_path->end()) {
    case GhostEnd::Running:
      m_state = State::Replaying;
      return;
    case GhostEnd::Differed:
    case GhostEnd::Stopped:
      m_state = State::Differed;
      return;
    case GhostEnd::AsRecorded:
      break;
  }
  // After its run's end the ghost stays where it came to rest.
  const int64_t last = m_path->size() - 1;
  m_frame = m_path->frame(std::clamp<int64_t>(path_index(), 0, last));
  m_state = m_frame ? State::Shown : State::Differed;
  if (!m_frame) return;
  object().set_position({m_frame->bird.x, m_frame->bird.y, 0.0f});
  float reach = 0.0f;
  for (const auto& egg_at : m_frame->eggs) {
    reach = std::max(reach, std::hypot(egg_at.x - m_frame->bird.x, egg_at.y - m_frame->bird.y));
  }
  m_reach = reach;
}

GhostBird::State GhostBird::state() const {
  // Turned off on the pause card, it goes at once, before play goes on.
  if (m_planner && !m_planner->shown()) return State::Off;
  return m_state;
}

std::optional<eng::WorldOrder> GhostBird::world_order() const {
  if (!m_frame || state() != State::Shown) return std::nullopt;
  // Behind the player's own eggs and bird, which stay what the player looks at.
  return eng::WorldOrder{layers::eggs, -1};
}

float GhostBird::world_reach(eng::DrawTarget& target) const {
  return m_reach + std::max(bird ? target.radius(bird) : 0.0f, egg ? target.radius(egg) : 0.0f);
}

void GhostBird::draw(eng::DrawTarget& target, const eng::DrawPlace& place) const {
  if (!m_frame || !place.in_world) return;
  auto at = [&](eng::Vec2 p) { return place.world_to_canvas * eng::Affine::translate({p.x, p.y}); };
  if (egg)
    for (const auto& egg_at : m_frame->eggs) target.fill(egg, at(egg_at), tint, true);
  if (m_frame->bird_shown && bird) target.fill(bird, at(m_frame->bird), tint, true);
}

}  // namespace nestward::replays
