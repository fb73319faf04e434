/*
 * Guards a growing list of frames, its start frame and its end state with one mutex, so a replay
 * thread can fill the path while another reads it.
 */
#include "game/replays/ghost_path.hpp"

#include <utility>

namespace nestward::replays {

void GhostPath::set_started_at(int64_t frame) {
  const std::lock_guard lock(m_mutex);
  m_started_at = frame;
}

std::optional<int64_t> GhostPath::started_at() const {
  const std::lock_guard lock(m_mutex);
  return m_started_at;
}

void GhostPath::add(GhostFrame frame) {
  const std::lock_guard lock(m_mutex);
  m_frames.push_back(std::move(frame));
}

void GhostPath::finish(GhostEnd end) {
  {
    const std::lock_guard lock(m_mutex);
    m_end = end;
  }
  // Notified after the lock is released, so a woken waiter need not block on it.
  m_ended.notify_all();
}

int64_t GhostPath::size() const {
  const std::lock_guard lock(m_mutex);
  return static_cast<int64_t>(m_frames.size());
}

GhostEnd GhostPath::end() const {
  const std::lock_guard lock(m_mutex);
  return m_end;
}

std::optional<GhostFrame> GhostPath::frame(int64_t index) const {
  const std::lock_guard lock(m_mutex);
  if (index < 0 || index >= static_cast<int64_t>(m_frames.size())) return std::nullopt;
  // Returned as a copy, because a later add may reallocate the vector.
  return m_frames[static_cast<size_t>(index)];
}

void GhostPath::wait_for_end() const {
  std::unique_lock lock(m_mutex);
  // The condition also covers a finish that came before the wait.
  m_ended.wait(lock, [&] { return m_end != GhostEnd::Running; });
}

}  // namespace nestward::replays
