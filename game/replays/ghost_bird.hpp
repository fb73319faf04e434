#pragma once

#include <memory>
#include <optional>

#include "engine/base/color.hpp"
#include "engine/base/drawing.hpp"
#include "engine/ui/visual.hpp"
#include "game/replays/ghost_path.hpp"

namespace nestward::replays {

class GhostPlanner;
class RunsDb;

// The level's best win racing beside the player: a see-through bird with its eggs, drawn from a
// path replayed in a world of its own. Its run starts when the player's does, so the two start
// from the same line; it only reads the path, the kept runs and the saved level, and changes
// nothing of the player's game. It is shown only where the scene's services offer kept runs and
// a planner, the pause card's switch is on, and the replay reached the end its record says.
class GhostBird : public eng::Visual {
 public:
  eng::DrawingRef bird;
  eng::DrawingRef egg;
  eng::Color tint{255, 255, 255, 165};

  void on_create() override;
  void on_frame() override;
  void draw(eng::DrawTarget& target, const eng::DrawPlace& place) const override;
  std::optional<eng::WorldOrder> world_order() const override;
  float world_reach(eng::DrawTarget& target) const override;

  // What the report says of the ghost.
  enum class State {
    None,       // no kept win of this level (or no kept runs at all)
    Off,        // the switch is off
    Replaying,  // its path is not complete yet
    Differed,   // its replay did not end as its record says: not shown
    Shown,
  };
  State state() const;
  // The frame of the ghost's path shown now, while Shown.
  const std::optional<GhostFrame>& shown_frame() const { return m_frame; }
  int32_t level() const { return m_level; }

 private:
  void ask_for_path();
  int64_t path_index() const;
  // Frames since the scene was loaded.
  int64_t scene_frame() const;

  RunsDb* m_runs = nullptr;
  GhostPlanner* m_planner = nullptr;
  int32_t m_level = 0;
  bool m_asked = false;
  std::shared_ptr<const GhostPath> m_path;
  std::optional<int64_t> m_player_started_at;
  std::optional<GhostFrame> m_frame;
  float m_reach = 0.0f;
  State m_state = State::None;
};

}  // namespace nestward::replays
