// The yardstick for the game's present interval in a window: a bare SDL program that shows
// frames at 60 Hz in the same window through the same window surface. Each frame writes every
// pixel for as long as a level frame takes to be ready, is held to when the game shows its frames
// after their due time, and is shown; it prints the present-to-present interval's p50 and p99 and
// the share of intervals over 17.5 ms. What this misses on a machine, the game cannot meet there.
//
//   nestward_bare_present [FRAMES [READY_MS [SHOW_AT_MS]]]     (1200, 6.1, 8.7)
#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <thread>
#include <vector>

#include "engine/base/scope_exit.hpp"
#include "engine/base/sdl_handles.hpp"

namespace {

using Clock = std::chrono::steady_clock;

double percentile(std::vector<double> values, double share) {
  std::sort(values.begin(), values.end());
  const auto at = static_cast<size_t>(share * static_cast<double>(values.size() - 1));
  return values[at];
}

void fill(SDL_Surface* pixels, uint32_t seed) {
  for (int y = 0; y < pixels->h; ++y) {
    auto* row = reinterpret_cast<uint32_t*>(static_cast<char*>(pixels->pixels) + y * pixels->pitch);
    for (int x = 0; x < pixels->w; ++x)
      row[x] = (seed + static_cast<uint32_t>(x ^ y)) * 2654435761u;
  }
}

}  // namespace

int main(int argc, char** argv) {
  const int frames = argc > 1 ? std::atoi(argv[1]) : 1200;
  const double ready_s = (argc > 2 ? std::atof(argv[2]) : 6.1) / 1000;
  const double show_at_s = (argc > 3 ? std::atof(argv[3]) : 8.7) / 1000;
  if (frames < 2) return 2;
  // The window surface: what the game shows through where the display has no GPU.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return 1;
  const eng::ScopeExit quit([] { SDL_Quit(); });
  const eng::WindowPtr window(SDL_CreateWindow("Nestward", SDL_WINDOWPOS_CENTERED,
                                               SDL_WINDOWPOS_CENTERED, 1280, 720,
                                               SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI));
  if (!window) return 1;

  const auto start = Clock::now();
  auto now = [&] { return std::chrono::duration<double>(Clock::now() - start).count(); };
  auto sleep_until = [&](double at) {
    if (const double left = at - now(); left > 0)
      std::this_thread::sleep_for(std::chrono::duration<double>(left));
  };
  std::vector<double> intervals;
  double last_shown = -1;
  for (int frame = 0; frame < frames; ++frame) {
    const double due = frame / 60.0;
    sleep_until(due);
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
    }
    SDL_Surface* pixels = SDL_GetWindowSurface(window.get());
    if (!pixels) return 1;
    uint32_t seed = static_cast<uint32_t>(frame);
    do fill(pixels, seed++);
    while (now() < due + ready_s);
    sleep_until(due + show_at_s);
    SDL_UpdateWindowSurface(window.get());
    const double shown = now();
    if (last_shown >= 0) intervals.push_back((shown - last_shown) * 1000);
    last_shown = shown;
  }
  const auto late =
      std::count_if(intervals.begin(), intervals.end(), [](double ms) { return ms > 17.5; });
  std::printf("bare present: interval p50 %.2f p99 %.2f late %.2f\n", percentile(intervals, 0.5),
              percentile(intervals, 0.99),
              100.0 * static_cast<double>(late) / static_cast<double>(intervals.size()));
  return 0;
}
