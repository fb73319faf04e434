#include "engine/render/sdl_context.hpp"

#include <SDL.h>

#include <stdexcept>
#include <string>

#include "engine/render/system_allocations.hpp"

namespace eng {

std::unique_ptr<SdlContext> SdlContext::create(Mode mode, VideoStart video) {
  // SDL's own handlers turn SIGINT and SIGTERM into SDL_QUIT, which both runs obey.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "0");
  // A touch is a touch and a click is a click: no synthetic doubles of either.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  std::unique_ptr<SdlContext> context(new SdlContext(mode));
  // Events start with the video for a window: they cost as much on their own.
  if (mode == Mode::Headless) context->start(SDL_INIT_EVENTS);
  if (mode == Mode::Windowed && video == VideoStart::Now) context->start_video();
  return context;
}

void SdlContext::start(unsigned subsystems) {
  const SystemAllocations system;
  if (SDL_InitSubSystem(subsystems) != 0)
    throw std::runtime_error(std::string("cannot start SDL: ") + SDL_GetError());
  m_subsystems |= subsystems;
}

void SdlContext::start_video() {
  if (m_mode == Mode::Windowed && (m_subsystems & SDL_INIT_VIDEO) == 0)
    start(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

void SdlContext::start_input_devices() {
  if (m_mode != Mode::Windowed || m_input_devices_started) return;
  m_input_devices_started = true;
  m_haptics = SDL_InitSubSystem(SDL_INIT_HAPTIC) == 0;
  // A gamepad plays too; without one (or without the subsystem) the game simply has none. Pads
  // already plugged in are announced as added once it starts.
  m_gamepads = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
}

SdlContext::~SdlContext() {
  if (m_haptics) SDL_QuitSubSystem(SDL_INIT_HAPTIC);
  if (m_gamepads) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
  SDL_QuitSubSystem(m_subsystems);
  // SDL_Quit also closes what SDL opened on the side (its D-Bus connection among them).
  SDL_Quit();
}

bool SdlContext::quit_requested() {
  SDL_PumpEvents();
  SDL_Event event;
  bool quit = false;
  while (SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_QUIT, SDL_QUIT) > 0) quit = true;
  // Nothing else is read headless; drop the rest so the queue cannot fill.
  SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
  return quit;
}

}  // namespace eng
