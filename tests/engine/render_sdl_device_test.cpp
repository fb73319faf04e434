// The SDL device where there is no rumble motor and no display: requests still count, nothing
// breaks, and refused links never reach the desktop.
#include <gtest/gtest.h>

#include <sstream>

#include "engine/device/sdl_device.hpp"
#include "engine/render/sdl_context.hpp"

TEST(RenderSdlDevice, WithoutHapticsOrVideoTheRequestsCountAndDoNothingElse) {
  std::ostringstream warnings;
  auto context = eng::SdlContext::create(eng::SdlContext::Mode::Headless);
  eng::SdlDevice device(warnings);
  device.vibrate();
  device.vibrate();
  device.keep_screen_awake();
  EXPECT_EQ(device.vibrations(), 2);
  EXPECT_FALSE(device.has_rumble());
  EXPECT_TRUE(device.screen_kept_awake());
  EXPECT_FALSE(device.open_link("file:///etc/passwd"));
  EXPECT_FALSE(device.open_link("https://example.com/a b; rm -rf ~"));
  EXPECT_EQ(device.links_opened(), 0);
}
