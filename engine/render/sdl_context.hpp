#pragma once

#include <memory>

namespace eng {

// Starts and stops SDL for one run (the fonts start with the renderer that draws them).
// Headless starts only events (so SIGINT and SIGTERM still arrive as a quit); a window also needs
// video, and gamepads and haptics when the platform has them. One context at a time.
class SdlContext {
 public:
  enum class Mode { Headless, Windowed };
  // Video's start-up is the slowest part of opening a window: a program with work to do first
  // starts it later, on the thread that will own the window.
  enum class VideoStart { Now, Later };

  // Throws std::runtime_error when SDL itself cannot start.
  static std::unique_ptr<SdlContext> create(Mode mode, VideoStart video = VideoStart::Now);
  SdlContext(const SdlContext&) = delete;
  SdlContext& operator=(const SdlContext&) = delete;
  ~SdlContext();

  Mode mode() const { return m_mode; }
  // A window's video and events, when create() was told to start them later (throws
  // std::runtime_error). Surfaces, fonts and drawing work before it, from any one thread.
  void start_video();
  // Gamepads and haptics, for a window: scanning for them takes a few milliseconds, so a window
  // starts them after its first frame is shown. Once; nothing headless.
  void start_input_devices();
  bool has_haptics() const { return m_haptics; }
  // Headless runs have no window to poll; this drains the queue and says whether a quit came.
  bool quit_requested();

 private:
  explicit SdlContext(Mode mode) : m_mode(mode) {}
  void start(unsigned subsystems);
  Mode m_mode;
  unsigned m_subsystems = 0;
  bool m_haptics = false;
  bool m_gamepads = false;
  bool m_input_devices_started = false;
};

}  // namespace eng
