// The yardstick for the game's present interval in a window: a bare SDL program that shows
// frames at 60 Hz in the same window through the same window surface. Each frame writes every
// pixel until READY_MS after its due time (set it to the game's own ready time: its logic step
// and draw), is held to SHOW_AT_MS after its due time, and is shown; it prints the
// present-to-present interval's p50 and p99 and the share of intervals over 17.5 ms. What this
// misses on a machine, the game cannot meet there.
//
//   nestward_bare_present [FRAMES [READY_MS [SHOW_AT_MS]]]     (1200, 6.1, 8.7)
#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "bench/bare_frames.hpp"
#include "engine/base/scope_exit.hpp"

int main(int argc, char** argv) {
  const int frames = argc > 1 ? std::atoi(argv[1]) : 1200;
  const double ready_s = (argc > 2 ? std::atof(argv[2]) : 6.1) / 1000;
  const double show_at_s = (argc > 3 ? std::atof(argv[3]) : 8.7) / 1000;
  if (frames < 2) return 2;
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return 1;
  const eng::ScopeExit quit([] { SDL_Quit(); });
  const eng::WindowPtr window = bench::open_game_window();
  if (!window) return 1;

  const bench::RunClock clock;
  std::vector<double> intervals;
  double last_shown = -1;
  for (int frame = 0; frame < frames; ++frame) {
    const double due = frame / 60.0;
    clock.sleep_until(due);
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
    }
    SDL_Surface* pixels = SDL_GetWindowSurface(window.get());
    if (!pixels) return 1;
    bench::work_until(pixels, static_cast<uint32_t>(frame), clock, due + ready_s);
    clock.sleep_until(due + show_at_s);
    SDL_UpdateWindowSurface(window.get());
    const double shown = clock.now();
    if (last_shown >= 0) intervals.push_back((shown - last_shown) * 1000);
    last_shown = shown;
  }
  const auto late =
      std::count_if(intervals.begin(), intervals.end(), [](double ms) { return ms > 17.5; });
  std::printf("bare present: interval p50 %.2f p99 %.2f late %.2f\n",
              bench::percentile(intervals, 0.5), bench::percentile(intervals, 0.99),
              100.0 * static_cast<double>(late) / static_cast<double>(intervals.size()));
  return 0;
}
