#include "engine/core/scheduler.hpp"

#include <algorithm>

#include "engine/core/component.hpp"

namespace eng {

void Scheduler::add_call(Component* owner, std::string operation, int64_t due_frame) {
  m_calls.push_back(Call{owner, std::move(operation), due_frame, m_next_order++});
}

void Scheduler::add_routine(Component* owner, Routine routine, int64_t due_frame) {
  m_routines.push_back(PendingRoutine{owner, std::move(routine), due_frame, m_next_order++});
}

void Scheduler::add_task(const void* owner, std::function<void()> task, int64_t due_frame) {
  m_tasks.push_back(Task{owner, std::move(task), due_frame, m_next_order++});
}

namespace {
template <class Item>
std::vector<Item> take_due(std::vector<Item>& items, int64_t frame) {
  std::vector<Item> due;
  // Most frames nothing is due: a plain scan spares the partition and its buffer.
  if (std::none_of(items.begin(), items.end(), [&](const Item& item) { return item.due <= frame; }))
    return due;
  auto split = std::stable_partition(items.begin(), items.end(),
                                     [&](const Item& item) { return item.due > frame; });
  std::move(split, items.end(), std::back_inserter(due));
  items.erase(split, items.end());
  std::sort(due.begin(), due.end(), [](const Item& a, const Item& b) {
    return a.due != b.due ? a.due < b.due : a.order < b.order;
  });
  return due;
}
}  // namespace

void Scheduler::run_due(int64_t frame) {
  // Items are taken out before they run, so whatever they schedule waits for a later frame, and an
  // owner forgotten by an earlier item of this batch is skipped through the null check.
  auto calls = take_due(m_calls, frame);
  m_running_calls = &calls;
  for (auto& call : calls) {
    if (call.owner) call.owner->call(call.operation);
  }
  m_running_calls = nullptr;

  auto tasks = take_due(m_tasks, frame);
  m_running_tasks = &tasks;
  for (auto& task : tasks) {
    if (task.owner) task.run();
  }
  m_running_tasks = nullptr;

  auto routines = take_due(m_routines, frame);
  m_running_routines = &routines;
  for (auto& pending : routines) {
    if (!pending.owner) continue;
    pending.routine.resume();
    if (!pending.routine.done() && pending.owner) {
      // Read the wait before the handle moves: the braced list would move it out first.
      const int64_t due = frame + pending.routine.wait_frames();
      m_routines.push_back(
          PendingRoutine{pending.owner, std::move(pending.routine), due, m_next_order++});
    }
  }
  m_running_routines = nullptr;
}

void Scheduler::forget(const void* owner) {
  std::erase_if(m_calls, [&](const Call& c) { return c.owner == owner; });
  std::erase_if(m_routines, [&](const PendingRoutine& r) { return r.owner == owner; });
  std::erase_if(m_tasks, [&](const Task& t) { return t.owner == owner; });
  if (m_running_calls)
    for (auto& c : *m_running_calls)
      if (c.owner == owner) c.owner = nullptr;
  if (m_running_tasks)
    for (auto& t : *m_running_tasks)
      if (t.owner == owner) t.owner = nullptr;
  if (m_running_routines)
    for (auto& r : *m_running_routines)
      if (r.owner == owner) r.owner = nullptr;
}

}  // namespace eng
