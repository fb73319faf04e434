// Draws the game's icon with its own art: nestward_make_icon FONT_DIR OUT.png [SIZE [full-bleed]]
// (256 px by default, at most 720; full-bleed for launchers that cut the icon to their own shape).
#include <SDL.h>

#include <cstdlib>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>

#include "engine/audio/null_audio_backend.hpp"
#include "engine/device/device.hpp"
#include "engine/render/png_encoder.hpp"
#include "engine/render/renderer.hpp"
#include "engine/render/sdl_context.hpp"
#include "engine/runtime/engine.hpp"
#include "engine/store/save_store.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/image.hpp"
#include "game/art/art.hpp"

// Renders one piece of built-in vector or image art through the engine without a window and saves
// the top-left square of the result as a PNG. Arguments are checked first, then a one-object scene
// is registered, loaded and drawn once, and the pixels are copied to a surface of the requested
// size. Bad arguments return 2, a failed copy or write returns 1.
int main(int argc, char** argv) {
  const int size = argc >= 4 ? std::atoi(argv[3]) : 256;
  const bool full_bleed = argc == 5 && std::string(argv[4]) == "full-bleed";
  // Text that is not a number makes atoi return 0, so the lower bound rejects it too. The upper
  // bound is the canvas height, beyond which the square would not fit.
  if (argc < 3 || argc > 5 || size < 16 || size > 720 || (argc == 5 && !full_bleed)) {
    std::cerr << "usage: nestward_make_icon FONT_DIR OUT.png [SIZE [full-bleed]]\n";
    return 2;
  }
  auto sdl = eng::SdlContext::create(eng::SdlContext::Mode::Headless);
  auto store = eng::SaveStore::open_in_memory();
  eng::NullAudioBackend audio;
  std::ostringstream quiet;
  eng::Device device(quiet);
  eng::Engine engine(*store, audio, device);
  engine.register_scene("icon", [size, full_bleed](eng::Scene& scene) {
    auto& canvas = scene.create("Canvas");
    canvas.add<eng::Canvas>();
    auto& icon = canvas.add_child("Icon");
    // Position and scale both follow size: 512 gives centre (256, 256) and scale 2.
    icon.set_local_position({size / 2.0f, size / 2.0f, 0.0f});
    icon.set_scale({size / 256.0f, size / 256.0f});
    icon.add<eng::Image>(full_bleed ? nestward::art::app_icon_full_bleed()
                                    : nestward::art::app_icon());
  });
  engine.load_scene("icon");
  auto renderer = eng::Renderer::create(std::cerr, argv[1]);
  // Zero alpha keeps pixels the art leaves uncovered transparent in the PNG.
  renderer->clear_color = {0, 0, 0, 0};
  renderer->draw(*engine.active_scene());

  // The canvas is the full 1280x720 reference space; the icon is its top-left corner.
  std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> icon(
      SDL_CreateRGBSurfaceWithFormat(0, size, size, 32, SDL_PIXELFORMAT_RGBA32), SDL_FreeSurface);
  SDL_Rect area{0, 0, size, size};
  // Copies alpha unchanged; blending onto the new, zeroed surface would darken half-transparent
  // edges.
  SDL_SetSurfaceBlendMode(renderer->canvas(), SDL_BLENDMODE_NONE);
  if (!icon || SDL_BlitSurface(renderer->canvas(), &area, icon.get(), nullptr) != 0) {
    std::cerr << "nestward_make_icon: " << SDL_GetError() << "\n";
    return 1;
  }
  std::string error;
  if (!eng::write_png(icon.get(), argv[2], error)) {
    std::cerr << "nestward_make_icon: " << error << "\n";
    return 1;
  }
  return 0;
}
