// The yardstick for the game's first frame in a window: a bare SDL program that opens the same
// window (size, flags, display path) and shows one black frame, then prints when it did as Unix
// time in milliseconds.
#include <SDL.h>

#include <chrono>
#include <cstdio>

#include "engine/base/scope_exit.hpp"
#include "engine/base/sdl_handles.hpp"

int main(int, char**) {
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return 1;
  const eng::ScopeExit quit([] { SDL_Quit(); });
  const eng::WindowPtr window(SDL_CreateWindow("Nestward", SDL_WINDOWPOS_CENTERED,
                                               SDL_WINDOWPOS_CENTERED, 1280, 720,
                                               SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI));
  if (!window) return 1;
  // The window surface: what the game shows through where the display has no GPU.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  SDL_Surface* pixels = SDL_GetWindowSurface(window.get());
  if (!pixels) return 1;
  SDL_FillRect(pixels, nullptr, SDL_MapRGB(pixels->format, 0, 0, 0));
  SDL_UpdateWindowSurface(window.get());
  const double shown =
      std::chrono::duration<double, std::milli>(std::chrono::system_clock::now().time_since_epoch())
          .count();
  std::printf("%.3f\n", shown);
  return 0;
}
