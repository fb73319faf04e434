#include "engine/base/short_turns.hpp"

#if defined(__linux__) && !defined(__EMSCRIPTEN__)
#include <sys/syscall.h>
#include <unistd.h>

#include <cstdint>
#endif

namespace eng {

#if defined(__linux__) && !defined(__EMSCRIPTEN__)

namespace {

// The kernel's struct sched_attr (its first version's fields, which is all the call reads when
// `size` says so). glibc declares neither the struct nor a wrapper for the call.
struct SchedAttributes {
  uint32_t size = sizeof(SchedAttributes);
  uint32_t policy = 0;  // SCHED_OTHER
  uint64_t flags = 0;
  int32_t nice = 0;
  uint32_t priority = 0;
  uint64_t runtime_ns = 0;  // for SCHED_OTHER: the time slice asked for
  uint64_t deadline_ns = 0;
  uint64_t period_ns = 0;
};

// Short enough that a frame's few milliseconds of drawing come in several turns, each run as
// soon as it is owed; the kernel takes 0.1-100 ms.
constexpr uint64_t kTurnNs = 500'000;

}  // namespace

bool ask_for_short_turns() {
  SchedAttributes current;
  // Keep the thread's niceness: the call sets it too.
  if (syscall(SYS_sched_getattr, 0, &current, sizeof current, 0) != 0) return false;
  if (current.policy != 0) return false;  // a real-time or batch policy chosen by someone else
  SchedAttributes wanted;
  wanted.nice = current.nice;
  wanted.runtime_ns = kTurnNs;
  if (syscall(SYS_sched_setattr, 0, &wanted, 0) != 0) return false;
  // Kernels before 6.12 take the call and ignore the slice of a SCHED_OTHER thread.
  SchedAttributes granted;
  if (syscall(SYS_sched_getattr, 0, &granted, sizeof granted, 0) != 0) return false;
  return granted.runtime_ns == kTurnNs;
}

#else

bool ask_for_short_turns() {
  return false;
}

#endif

}  // namespace eng
