/*
 * Lets unique_ptr release SDL objects: one stateless deleter is overloaded on the pointer type, so
 * each handle gets its matching SDL call.
 */
#pragma once

#include <SDL.h>

#include <memory>

namespace eng {

// Owning handles for the SDL objects the presentation layer creates.
struct SdlDeleter {
  void operator()(SDL_Surface* p) const { SDL_FreeSurface(p); }
  // Destroying a renderer also frees its textures, so each TexturePtr must be released before the
  // renderer it came from, and the renderer before its window.
  void operator()(SDL_Renderer* p) const { SDL_DestroyRenderer(p); }
  void operator()(SDL_Texture* p) const { SDL_DestroyTexture(p); }
  void operator()(SDL_Window* p) const { SDL_DestroyWindow(p); }
  void operator()(SDL_Haptic* p) const { SDL_HapticClose(p); }
  void operator()(SDL_GameController* p) const { SDL_GameControllerClose(p); }
};

using SurfacePtr = std::unique_ptr<SDL_Surface, SdlDeleter>;
using SdlRendererPtr = std::unique_ptr<SDL_Renderer, SdlDeleter>;
using TexturePtr = std::unique_ptr<SDL_Texture, SdlDeleter>;
using WindowPtr = std::unique_ptr<SDL_Window, SdlDeleter>;
using HapticPtr = std::unique_ptr<SDL_Haptic, SdlDeleter>;
using GameControllerPtr = std::unique_ptr<SDL_GameController, SdlDeleter>;

}  // namespace eng
