/*
 * Carries out device requests through SDL, and links through a separate launcher. Screen and
 * clipboard requests depend on the display having started, while the rumble device is looked up at
 * the first vibration.
 */
#include "engine/device/sdl_device.hpp"

#include <SDL.h>

#include "engine/base/warn.hpp"

namespace eng {

namespace {

constexpr float kRumbleStrength = 0.6f;
constexpr Uint32 kRumbleMilliseconds = 80;

}  // namespace

void SdlDevice::open_haptic() {
  // Marked before searching, so a failed search is not repeated on each vibration; without a
  // usable device m_haptic stays empty and nothing rumbles.
  m_haptic_tried = true;
  if (SDL_WasInit(SDL_INIT_HAPTIC) == 0) return;
  for (int i = 0; i < SDL_NumHaptics(); ++i) {
    HapticPtr haptic(SDL_HapticOpen(i));
    if (!haptic) continue;
    if (SDL_HapticRumbleSupported(haptic.get()) == SDL_TRUE &&
        SDL_HapticRumbleInit(haptic.get()) == 0) {
      m_haptic = std::move(haptic);
      return;
    }
  }
}

void SdlDevice::platform_vibrate() {
  if (!m_haptic_tried) open_haptic();
  if (m_haptic) SDL_HapticRumblePlay(m_haptic.get(), kRumbleStrength, kRumbleMilliseconds);
}

SdlDevice::SdlDevice(std::ostream& warnings)
    : Device(warnings), m_links(warnings), m_display(SDL_WasInit(SDL_INIT_VIDEO) != 0) {}

void SdlDevice::display_started() {
  m_display = true;
  // Applies a request made before the display started, which platform_keep_awake let pass; the
  // base class remembers it.
  if (screen_kept_awake()) SDL_DisableScreenSaver();
}

void SdlDevice::platform_keep_awake() {
  if (m_display) SDL_DisableScreenSaver();
}

bool SdlDevice::platform_open_link(const std::string& url) {
  return m_links.open(url);
}

bool SdlDevice::platform_copy_text(const std::string& text) {
  // The clipboard belongs to the video system: none before the window's video has started.
  if (!m_display) return false;
  if (SDL_SetClipboardText(text.c_str()) != 0) {
    warn(warnings(), "cannot put the text on the clipboard: ", SDL_GetError());
    return false;
  }
  return true;
}

}  // namespace eng
