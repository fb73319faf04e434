#pragma once

#include <cstdint>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace eng {

class GameObject;
class Scene;

// A control that comes into a finger's reach by the game's own doing (a page closing on its
// timer, the card a death or a win brings) takes no press for its first half second: a tap aimed
// at what stood there a moment ago must not land on what the game put in its place. What the
// player's own press uncovers takes presses at once, and so does all that a freshly loaded scene
// shows.
class UncoverGuard {
 public:
  static constexpr int64_t kGuardFrames = 30;  // 0.5 s

  // A new scene: what it shows is there from its first frame.
  void forget();
  // After the frame's input: whatever came into reach since the last look is the player's doing.
  void note_players_doing(const Scene& scene);
  // After the frame's own logic: whatever came into reach since came by itself, in `frame`.
  void note_own_doing(const Scene& scene, int64_t frame);
  // The first frame in which a press on the control counts; 0 when it has never been guarded.
  int64_t ready_frame(const GameObject& control) const;

 private:
  void look(const Scene& scene, int64_t frame, bool by_itself);

  bool m_looked = false;
  uint64_t m_version = 0;
  std::unordered_set<uint64_t> m_reached;         // ids of the controls in reach at the last look
  std::unordered_map<uint64_t, int64_t> m_ready;  // id -> first frame that takes a press
  // Root id -> whether a finger can touch anything under it, judged once when the root is first
  // seen (the world and the eggs never can): looks walk only the roots that can.
  std::unordered_map<uint64_t, bool> m_root_touchable;
};

}  // namespace eng
