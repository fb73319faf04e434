#pragma once

// What the bare SDL programs that stand beside the game's window share: a window like the game's,
// shown through the window surface, and a frame's work as writing every pixel until the frame is
// as ready as the game's would be.
#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <thread>
#include <vector>

#include "engine/base/sdl_handles.hpp"

namespace bench {

using Clock = std::chrono::steady_clock;

inline double percentile(std::vector<double> values, double share) {
  std::sort(values.begin(), values.end());
  const auto at = static_cast<size_t>(share * static_cast<double>(values.size() - 1));
  return values[at];
}

inline void fill(SDL_Surface* pixels, uint32_t seed) {
  for (int y = 0; y < pixels->h; ++y) {
    auto* row = reinterpret_cast<uint32_t*>(static_cast<char*>(pixels->pixels) + y * pixels->pitch);
    for (int x = 0; x < pixels->w; ++x)
      row[x] = (seed + static_cast<uint32_t>(x ^ y)) * 2654435761u;
  }
}

// Call after SDL_Init: the game's window, shown through the window surface (what the game shows
// through where the display has no GPU).
inline eng::WindowPtr open_game_window() {
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  return eng::WindowPtr(SDL_CreateWindow("Nestward", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                         1280, 720,
                                         SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI));
}

// Seconds since it was made, and sleeps until a time on that clock.
class RunClock {
 public:
  double now() const { return std::chrono::duration<double>(Clock::now() - m_start).count(); }
  void sleep_until(double at) const {
    if (const double left = at - now(); left > 0)
      std::this_thread::sleep_for(std::chrono::duration<double>(left));
  }

 private:
  Clock::time_point m_start = Clock::now();
};

// The frame's work: every pixel written, again and again, until `ready_at` on `clock`.
inline void work_until(SDL_Surface* pixels, uint32_t seed, const RunClock& clock, double ready_at) {
  do fill(pixels, seed++);
  while (clock.now() < ready_at);
}

}  // namespace bench
