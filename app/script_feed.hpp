#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/input/input_script.hpp"
#include "engine/input/pointer_input.hpp"

namespace nestward::app {

// Hands each scripted event to the pointer in the frame it names.
class ScriptFeed {
 public:
  explicit ScriptFeed(std::vector<eng::ScriptEvent> events) : m_events(std::move(events)) {}
  void feed(int64_t frame, eng::PointerInput& pointer);
  bool finished() const { return m_next >= m_events.size(); }
  int64_t last_frame() const { return m_events.empty() ? -1 : m_events.back().frame; }

 private:
  std::vector<eng::ScriptEvent> m_events;
  size_t m_next = 0;
};

}  // namespace nestward::app
