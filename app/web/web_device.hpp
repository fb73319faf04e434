#pragma once

#include "app/web/page.hpp"
#include "engine/device/device.hpp"

namespace nestward::web {

// Phone services in a browser: the vibration call where the browser has one, links in a new tab.
// The screen stays awake on its own while a page animates, so keeping it awake asks nothing.
class WebDevice final : public eng::Device {
 public:
  using eng::Device::Device;

 protected:
  void platform_vibrate() override { page_vibrate(kVibrateMilliseconds); }
  bool platform_open_link(const std::string& url) override { return page_open_link(url); }

 private:
  static constexpr int kVibrateMilliseconds = 80;  // as long as the desktop's rumble
};

}  // namespace nestward::web
