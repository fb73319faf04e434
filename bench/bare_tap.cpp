// The floor under a tap's time to its egg on screen: a bare SDL program in the game's window that
// steps at 60 Hz as the game does, reads its input at each step, writes every pixel until
// READY_MS after the step was due (set it to the game's own ready time: its logic step and draw)
// and shows the frame at once. The first release starts the "run", as in the game; from the frame
// that reads the second one on, the egg's shell colour fills the box where the game's egg shows.
// nestward_tap_photon times it as it times the game: what it measures is the next step after
// the tap plus that work plus the X server's, with nothing held.
//
//   nestward_bare_tap [READY_MS]     (2.5; runs until it is told to quit)
#include <SDL.h>

#include <cstdint>
#include <cstdlib>

#include "bench/bare_frames.hpp"
#include "bench/egg_box.hpp"
#include "engine/base/scope_exit.hpp"

int main(int argc, char** argv) {
  const double ready_s = (argc > 1 ? std::atof(argv[1]) : 2.5) / 1000;
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return 1;
  const eng::ScopeExit quit([] { SDL_Quit(); });
  const eng::WindowPtr window = bench::open_game_window();
  if (!window) return 1;

  const bench::RunClock clock;
  int releases = 0;
  for (int frame = 0;; ++frame) {
    const double due = frame / 60.0;
    clock.sleep_until(due);
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
      if (event.type == SDL_QUIT) return 0;
      if (event.type == SDL_MOUSEBUTTONUP) ++releases;
    }
    SDL_Surface* pixels = SDL_GetWindowSurface(window.get());
    if (!pixels) return 1;
    bench::work_until(pixels, static_cast<uint32_t>(frame), clock, due + ready_s);
    if (releases >= 2) {
      const SDL_Rect egg{bench::kEggBox.x, bench::kEggBox.y, bench::kEggBox.width,
                         bench::kEggBox.height};
      SDL_FillRect(pixels, &egg,
                   SDL_MapRGB(pixels->format, bench::kEggShell >> 16 & 0xFF,
                              bench::kEggShell >> 8 & 0xFF, bench::kEggShell & 0xFF));
    }
    SDL_UpdateWindowSurface(window.get());
  }
}
