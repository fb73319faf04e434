/*
 * Wraps a coroutine handle in a move-only owner that can be stepped, asked how long it wants to
 * wait, and destroyed. `co_await wait_seconds(s)` stores a frame count in the promise and
 * suspends; the holder reads wait_frames(), lets that many frames pass and calls resume(). An
 * exception thrown in the body is parked in the promise and comes out through rethrow_if_failed().
 */
#pragma once

#include <cstdint>
#include <exception>
#include <utility>

#include "engine/base/std_compat.hpp"
#include "engine/base/time.hpp"

namespace eng {

// A resumable routine: a C++20 coroutine that waits whole seconds between its steps.
// It starts eagerly (its first step runs when called) and is resumed by the scene's scheduler.
class Routine {
 public:
  struct promise_type {
    int64_t wait_frames = 0;
    std::exception_ptr error;

    Routine get_return_object() {
      return Routine(coro::coroutine_handle<promise_type>::from_promise(*this));
    }
    // The first step runs inside the call that makes the Routine, so a failure there is only
    // stored; resume() is not involved, and the caller must ask rethrow_if_failed().
    coro::suspend_never initial_suspend() noexcept { return {}; }
    // Stopping at the end keeps the coroutine frame alive, so done() and the stored error can
    // still be read; reset() is what frees it.
    coro::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }
  };
  using Handle = coro::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle handle) : m_handle(handle) {}
  Routine(Routine&& other) noexcept : m_handle(std::exchange(other.m_handle, {})) {}
  Routine& operator=(Routine&& other) noexcept {
    if (this != &other) {
      reset();
      m_handle = std::exchange(other.m_handle, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() { reset(); }

  bool done() const { return !m_handle || m_handle.done(); }
  int64_t wait_frames() const { return m_handle ? m_handle.promise().wait_frames : 0; }
  void resume() {
    if (!done()) {
      m_handle.resume();
      rethrow_if_failed();
    }
  }
  void rethrow_if_failed() const {
    if (m_handle && m_handle.promise().error) std::rethrow_exception(m_handle.promise().error);
  }

 private:
  void reset() {
    if (m_handle) m_handle.destroy();
    m_handle = {};
  }
  Handle m_handle;
};

// `co_await wait_seconds(0.3f);` inside a Routine.
struct WaitSeconds {
  float seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle handle) const noexcept {
    handle.promise().wait_frames = seconds_to_frames(seconds);
  }
  void await_resume() const noexcept {}
};

inline WaitSeconds wait_seconds(float seconds) {
  return WaitSeconds{seconds};
}

}  // namespace eng
