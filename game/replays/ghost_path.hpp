#pragma once

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <optional>
#include <vector>

#include "engine/base/math.hpp"

namespace nestward::replays {

// Where the ghost's bird and eggs were at the end of one frame of its run, in metres.
struct GhostFrame {
  eng::Vec2 bird;
  bool bird_shown = true;  // false once it has died
  std::vector<eng::Vec2> eggs;
};

// How the ghost's replay ended.
enum class GhostEnd {
  Running,     // still being played
  AsRecorded,  // it reached the end its record says
  Differed,    // it ended otherwise (or not at all): it is not that run, and is not shown
  Stopped,     // given up before its end (a newer path was asked for)
};

// The frames of a kept run as replayed in a world of its own, filled by one thread while the
// game reads it on another: frames are only added, each whole.
class GhostPath {
 public:
  // The frame in which the ghost's run began (its first tap started the bird).
  void set_started_at(int64_t frame);
  std::optional<int64_t> started_at() const;

  void add(GhostFrame frame);
  void finish(GhostEnd end);

  int64_t size() const;
  GhostEnd end() const;
  // Frame `index`, or nothing while it is not played yet (or never will be).
  std::optional<GhostFrame> frame(int64_t index) const;
  // Waits until the replay has ended.
  void wait_for_end() const;

 private:
  mutable std::mutex m_mutex;
  mutable std::condition_variable m_ended;
  std::vector<GhostFrame> m_frames;
  std::optional<int64_t> m_started_at;
  GhostEnd m_end = GhostEnd::Running;
};

}  // namespace nestward::replays
