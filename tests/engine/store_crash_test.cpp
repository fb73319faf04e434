/*
 * Kills a process while it commits frames and checks what the save holds afterwards. A forked
 * child commits numbered frames and reports them over a pipe. The parent sends SIGKILL after a
 * random delay, drains the pipe, checks the database and reopens the store to compare. The 20
 * rounds share one folder, so a child carries on from the frame that survived the round before.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <random>
#include <sstream>
#include <thread>

#include "engine/store/save_store.hpp"
#include "store_test_support.hpp"

namespace {

using eng::SaveStore;
using store_test::TempDir;

// Plays frames forever: each commits frame=k, a=k, b=2k together and then reports k on `out`.
[[noreturn]] void run_frames(const TempDir& dir, int out) {
  try {
    std::ostringstream warnings;
    auto store = SaveStore::open(dir.path(), warnings);
    for (int32_t k = store->get_int("frame") + 1;; ++k) {
      store->set_int("frame", k);
      store->set_int("a", k);
      store->set_int("b", 2 * k);
      store->commit();
      if (write(out, &k, sizeof k) != sizeof k) _exit(3);
    }
  } catch (...) {
    // _exit leaves without running the test program's own cleanup in the forked child; the parent
    // then sees a normal exit and fails the round.
    _exit(2);
  }
}

// Last frame the child said it committed, or `none` if it said nothing.
int32_t last_reported(int in, int32_t none) {
  int32_t k = none;
  int32_t next = 0;
  while (read(in, &next, sizeof next) == sizeof next) k = next;
  return k;
}

TEST(SaveStoreCrash, KilledWriterLeavesOneWholeFrameAndLosesNoCommit) {
  TempDir dir;
  std::mt19937 rng(20240611);
  std::uniform_int_distribution<int> delay_us(0, 40000);
  int32_t before = 0;
  int frames_seen = 0;
  for (int round = 0; round < 20; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(fds[0]);
      run_frames(dir, fds[1]);
    }
    // The parent must drop its copy of the write end, or last_reported would wait forever for an
    // end of file after the child dies.
    close(fds[1]);
    std::this_thread::sleep_for(std::chrono::microseconds(delay_us(rng)));
    ASSERT_EQ(kill(child, SIGKILL), 0);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "child exited early with " << WEXITSTATUS(status);
    const int32_t reported = last_reported(fds[0], before);
    close(fds[0]);

    {
      auto raw = store_test::open_raw(dir.save_file());
      ASSERT_EQ(eng::sqlite::query_text(raw.get(), "PRAGMA integrity_check"), "ok");
    }
    std::ostringstream warnings;
    const auto store = SaveStore::open(dir.path(), warnings);
    EXPECT_EQ(warnings.str(), "");
    const int32_t frame = store->get_int("frame");
    // The commit in flight may or may not have landed before its report was written.
    EXPECT_TRUE(frame == reported || frame == reported + 1)
        << "frame " << frame << ", last reported " << reported;
    // A torn commit would show here: with frame 57 stored, a must be 57 and b 114.
    EXPECT_EQ(store->get_int("a"), frame);
    EXPECT_EQ(store->get_int("b"), 2 * frame);
    frames_seen += frame - before;
    before = frame;
  }
  EXPECT_GT(frames_seen, 0) << "the writer never committed, so nothing was tested";
}

}  // namespace
