#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/routine.hpp"

namespace eng {

class Component;

// Delayed calls and routines, due by frame number. Everything belongs to an owner component (or to
// the scene itself for delayed destroys) and is dropped when that owner goes away.
class Scheduler {
 public:
  void add_call(Component* owner, std::string operation, int64_t due_frame);
  void add_routine(Component* owner, Routine routine, int64_t due_frame);
  void add_task(const void* owner, std::function<void()> task, int64_t due_frame);
  // Delayed calls that are due first, then routines that are due.
  void run_due(int64_t frame);
  void forget(const void* owner);
  size_t pending() const { return m_calls.size() + m_routines.size() + m_tasks.size(); }

 private:
  struct Call {
    Component* owner;
    std::string operation;
    int64_t due;
    uint64_t order;
  };
  struct PendingRoutine {
    Component* owner;
    Routine routine;
    int64_t due;
    uint64_t order;
  };
  struct Task {
    const void* owner;
    std::function<void()> run;
    int64_t due;
    uint64_t order;
  };
  std::vector<Call> m_calls;
  std::vector<PendingRoutine> m_routines;
  std::vector<Task> m_tasks;
  uint64_t m_next_order = 0;
  std::vector<Call>* m_running_calls = nullptr;
  std::vector<Task>* m_running_tasks = nullptr;
  std::vector<PendingRoutine>* m_running_routines = nullptr;
};

}  // namespace eng
