#include <gtest/gtest.h>

#include <thread>

#include "engine/base/short_turns.hpp"

#if defined(__linux__)
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>
#endif

namespace eng {
namespace {

#if defined(__linux__)

// A player who starts the game with `nice` keeps that niceness: the request sets the thread's
// niceness too, and without privilege a lower one would make it fail.
TEST(ShortTurns, KeepTheThreadsNiceness) {
  std::thread([] {
    const auto self = static_cast<id_t>(syscall(SYS_gettid));
    ASSERT_EQ(setpriority(PRIO_PROCESS, self, 7), 0);
    ask_for_short_turns();
    EXPECT_EQ(getpriority(PRIO_PROCESS, self), 7);
  }).join();
}

#endif

}  // namespace
}  // namespace eng
