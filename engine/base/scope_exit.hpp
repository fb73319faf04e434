#pragma once

#include <utility>

namespace eng {

// Runs a clean-up when the scope ends, also when it ends by an exception, so a flag set for the
// length of a call cannot be left set by a throwing callee.
template <class Fn>
class ScopeExit {
 public:
  explicit ScopeExit(Fn fn) : m_fn(std::move(fn)) {}
  ScopeExit(const ScopeExit&) = delete;
  ScopeExit& operator=(const ScopeExit&) = delete;
  ~ScopeExit() { m_fn(); }

 private:
  Fn m_fn;
};

}  // namespace eng
