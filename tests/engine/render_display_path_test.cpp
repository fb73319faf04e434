// Choosing how the window shows frames: the forced choice and the names of CPU-only GL drivers.
#include <gtest/gtest.h>

#include "engine/render/display_path.hpp"

namespace {

using eng::DisplayPath;

// Null counts as no choice, not as an unknown one. Letter case is ignored, but a trailing space is
// not trimmed.
TEST(DisplayPathChoice, OnlyTheThreeNamesForceAPathAndAnythingElseIsReported) {
  struct Case {
    const char* value;
    std::optional<DisplayPath> path;
    bool unknown;
  };
  const Case cases[] = {
      {nullptr, std::nullopt, false},           {"", std::nullopt, false},
      {"surface", DisplayPath::Surface, false}, {"Texture", DisplayPath::Texture, false},
      {"GPU", DisplayPath::Gpu, false},         {"opengl", std::nullopt, true},
      {"surface ", std::nullopt, true},
  };
  for (const Case& c : cases) {
    // Starts as the opposite of the expected answer, so the function has to write the flag in
    // every case, including when it is false.
    bool unknown = !c.unknown;
    EXPECT_EQ(eng::forced_display_path(c.value, &unknown), c.path) << (c.value ? c.value : "unset");
    EXPECT_EQ(unknown, c.unknown) << (c.value ? c.value : "unset");
  }
}

TEST(DisplayPathChoice, CpuRasterisersAreToldFromGpus) {
  for (const char* software : {"llvmpipe (LLVM 15.0.6, 256 bits)", "softpipe",
                               "Software Rasterizer", "Google SwiftShader", "GDI Generic"})
    EXPECT_TRUE(eng::is_software_gl(software)) << software;
  // The Radeon name contains "LLVM 15.0.6" just as the llvmpipe one does, so looking for "LLVM"
  // alone would take a real GPU for a software driver.
  for (const char* gpu :
       {"AMD Radeon RX 6600 (navi23, LLVM 15.0.6, DRM 3.49, 6.1.0)",
        "Mesa Intel(R) UHD Graphics 620 (KBL GT2)", "NVIDIA GeForce GTX 1060/PCIe/SSE2", ""})
    EXPECT_FALSE(eng::is_software_gl(gpu)) << gpu;
}

}  // namespace
