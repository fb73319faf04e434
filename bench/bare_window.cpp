// The yardstick for the game's first frame in a window: a bare SDL program that opens the same
// window (size, flags, display path) and shows one black frame, then prints when it did as Unix
// time in milliseconds.
#include <SDL.h>

#include <chrono>
#include <cstdio>

int main(int, char**) {
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return 1;
  SDL_Window* window = SDL_CreateWindow("Nestward", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                        1280, 720, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!window) return 1;
  // The window surface: what the game shows through where the display has no GPU.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  SDL_Surface* pixels = SDL_GetWindowSurface(window);
  if (!pixels) return 1;
  SDL_FillRect(pixels, nullptr, SDL_MapRGB(pixels->format, 0, 0, 0));
  SDL_UpdateWindowSurface(window);
  const double shown =
      std::chrono::duration<double, std::milli>(std::chrono::system_clock::now().time_since_epoch())
          .count();
  std::printf("%.3f\n", shown);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}
