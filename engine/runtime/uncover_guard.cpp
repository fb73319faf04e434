/*
 * Compares the controls touchable at their centre now with those of the last look, and dates the
 * first press of each newcomer the game brought. Both notes share one look, which returns early
 * while the hierarchy version stands still. Input must be noted before the frame's logic, or the
 * player's uncoverings would be guarded too.
 */
#include "engine/runtime/uncover_guard.hpp"

#include <iterator>

#include "engine/core/scene.hpp"
#include "engine/ui/hit_test.hpp"

namespace eng {

void UncoverGuard::forget() {
  m_looked = false;
  m_reached.clear();
  m_ready.clear();
  m_root_touchable.clear();
}

void UncoverGuard::note_players_doing(const Scene& scene) {
  look(scene, 0, false);
}

void UncoverGuard::note_own_doing(const Scene& scene, int64_t frame) {
  look(scene, frame, true);
}

int64_t UncoverGuard::ready_frame(const GameObject& control) const {
  const auto found = m_ready.find(control.id());
  return found == m_ready.end() ? 0 : found->second;
}

void UncoverGuard::look(const Scene& scene, int64_t frame, bool by_itself) {
  // Reach changes only when something is shown, hidden, made or switched: most frames look at
  // nothing.
  if (m_looked && scene.hierarchy_version() == m_version) return;
  const bool guard_new = m_looked && by_itself;
  std::vector<GameObject*> touchable;
  std::unordered_map<uint64_t, bool> judged;
  for (const auto& root : scene.roots()) {
    const auto known = m_root_touchable.find(root->id());
    const bool can =
        known != m_root_touchable.end() ? known->second : holds_canvas_or_control(*root);
    judged.emplace(root->id(), can);
    if (can) touchable.push_back(root.get());
  }
  // Roots gone from the scene drop out here.
  m_root_touchable = std::move(judged);
  std::unordered_set<uint64_t> reached;
  for (const GameObject* control : controls_touched_at_centre(touchable)) {
    reached.insert(control->id());
    // Still in reach: a running guard is not restarted.
    if (m_reached.contains(control->id())) continue;
    // A newcomer in frame 100 gets 100 + 1 + 30 = 131.
    if (guard_new) {
      // Seen first after this frame: the half second runs from the next one.
      m_ready[control->id()] = frame + 1 + kGuardFrames;
    } else {
      // A guard left from an earlier appearance would otherwise still hold.
      m_ready.erase(control->id());
    }
  }
  // Once passed, an entry reads as 0 in ready_frame().
  if (by_itself) std::erase_if(m_ready, [&](const auto& entry) { return entry.second <= frame; });
  m_reached = std::move(reached);
  m_version = scene.hierarchy_version();
  m_looked = true;
}

}  // namespace eng
