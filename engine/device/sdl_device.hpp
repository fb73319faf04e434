#pragma once

#include <iosfwd>
#include <string>

#include "engine/base/sdl_handles.hpp"
#include "engine/device/device.hpp"
#include "engine/device/link_launcher.hpp"

namespace eng {

// The device services on SDL: rumble on the first haptic device that can (opened at the first
// vibration, so a run that never vibrates never touches one), the screen saver held off, and
// links handed to the desktop's URL opener, whose failures are told.
class SdlDevice : public Device {
 public:
  explicit SdlDevice(std::ostream& warnings);

  bool has_rumble() const { return m_haptic != nullptr; }
  // For a device made before the window's video started: what was asked of the screen until now
  // is done now.
  void display_started();

 protected:
  void platform_vibrate() override;
  void platform_keep_awake() override;
  bool platform_open_link(const std::string& url) override;
  bool platform_copy_text(const std::string& text) override;

 private:
  void open_haptic();

  LinkLauncher m_links;
  HapticPtr m_haptic;
  bool m_haptic_tried = false;
  bool m_display = false;
};

}  // namespace eng
