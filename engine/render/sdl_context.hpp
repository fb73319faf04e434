#pragma once

#include <iosfwd>
#include <memory>

namespace eng {

// Starts and stops SDL, SDL_ttf and SDL_image for one run. Headless starts only events (so
// SIGINT and SIGTERM still arrive as a quit); a window also needs video, and gamepads and haptics
// when the platform has them. One context at a time.
class SdlContext {
 public:
  enum class Mode { Headless, Windowed };

  // Throws std::runtime_error when SDL itself cannot start. Fonts or PNG support that cannot
  // start are warnings: labels or screenshots then fail on their own, with their own warning.
  static std::unique_ptr<SdlContext> create(Mode mode, std::ostream& warnings);
  SdlContext(const SdlContext&) = delete;
  SdlContext& operator=(const SdlContext&) = delete;
  ~SdlContext();

  Mode mode() const { return m_mode; }
  // Gamepads and haptics, for a window: scanning for them takes a few milliseconds, so a window
  // starts them after its first frame is shown. Once; nothing headless.
  void start_input_devices();
  bool has_haptics() const { return m_haptics; }
  bool has_fonts() const { return m_ttf; }
  // Headless runs have no window to poll; this drains the queue and says whether a quit came.
  bool quit_requested();

 private:
  SdlContext(Mode mode, unsigned subsystems) : m_mode(mode), m_subsystems(subsystems) {}
  Mode m_mode;
  unsigned m_subsystems;
  bool m_haptics = false;
  bool m_gamepads = false;
  bool m_input_devices_started = false;
  bool m_ttf = false;
  bool m_image = false;
};

}  // namespace eng
