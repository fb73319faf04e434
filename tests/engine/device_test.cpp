/*
 * Checks which links the device agrees to open, that each refusal leaves a warning, and that
 * vibrations and the keep-awake request are counted.
 */
#include "engine/device/device.hpp"

#include <gtest/gtest.h>

#include <sstream>

namespace {

// The scheme may be in capitals, but a space, a line break or a quote anywhere in the link is
// enough to refuse it.
TEST(EngineDevice, OnlyHttpAndHttpsLinksWithAHostOpen) {
  struct Case {
    const char* url;
    bool opens;
  };
  const Case cases[] = {
      {"https://www.facebook.com/nestwardgame", true},
      {"HTTP://example.org/x?y=1", true},
      {"https://", false},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"https://example.org/a b", false},
      {"https://example.org/\n", false},
      {"https://example.org/\"; rm -rf ~", false},
      {"market://details?id=x", false},
      {"", false},
  };
  // A new device and stream for each link, so the counter and the warnings belong to that link
  // alone.
  for (const auto& c : cases) {
    std::ostringstream warnings;
    eng::Device device(warnings);
    EXPECT_EQ(device.open_link(c.url), c.opens) << c.url;
    EXPECT_EQ(device.links_opened(), c.opens ? 1 : 0) << c.url;
    EXPECT_EQ(warnings.str().empty(), c.opens) << c.url;
  }
}

TEST(EngineDevice, CountsVibrationsAndKeepAwake) {
  std::ostringstream warnings;
  eng::Device device(warnings);
  device.vibrate();
  device.vibrate();
  device.keep_screen_awake();
  EXPECT_EQ(device.vibrations(), 2);
  EXPECT_TRUE(device.screen_kept_awake());
}

}  // namespace
