#pragma once

#include <SDL.h>
#include <SDL_ttf.h>

#include <iosfwd>
#include <memory>
#include <string>

#include "engine/base/late_library.hpp"

namespace eng {

// SDL_ttf, opened and started by the first text cache that needs it (on whichever thread builds
// the renderer) and stopped when the last such owner goes. The functions the game calls are
// reached through here.
class FontLibrary {
 public:
  // nullptr, with one line on `warnings`, when the library cannot be opened or started.
  static std::unique_ptr<FontLibrary> start(std::ostream& warnings);
  // Looks the functions up in `library` (see open_late_library); start() also starts it.
  explicit FontLibrary(std::unique_ptr<LateLibrary> library);
  ~FontLibrary();
  FontLibrary(const FontLibrary&) = delete;
  FontLibrary& operator=(const FontLibrary&) = delete;

  decltype(&::TTF_Init) init = nullptr;
  decltype(&::TTF_Quit) quit = nullptr;
  decltype(&::TTF_OpenFont) open_font = nullptr;
  decltype(&::TTF_CloseFont) close_font = nullptr;
  decltype(&::TTF_SetFontSize) set_font_size = nullptr;
  decltype(&::TTF_SetFontWrappedAlign) set_font_wrapped_align = nullptr;
  decltype(&::TTF_RenderUTF8_Blended) render_utf8_blended = nullptr;
  decltype(&::TTF_RenderUTF8_Blended_Wrapped) render_utf8_blended_wrapped = nullptr;

  struct FontCloser {
    const FontLibrary* library = nullptr;
    void operator()(TTF_Font* font) const { library->close_font(font); }
  };
  using FontPtr = std::unique_ptr<TTF_Font, FontCloser>;
  // A font file at `size_px`; null when it cannot be read.
  FontPtr open(const std::string& file, int size_px) const;

 private:
  std::unique_ptr<LateLibrary> m_library;
  bool m_started = false;
};

}  // namespace eng
