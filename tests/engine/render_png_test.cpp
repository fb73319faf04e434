// Screenshots through libpng: RGB or RGBA by the surface's format, every pixel back as it went in,
// and failures reported instead of thrown.
#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <filesystem>
#include <string>

#include "engine/base/sdl_handles.hpp"
#include "engine/render/png_encoder.hpp"
#include "png_pixels.hpp"

namespace {

struct FormatCase {
  const char* name;
  Uint32 format;
  // Type 2 is paired with the formats without alpha, type 6 with those that have it.
  int color_type;  // in the PNG's header
};

class PngEncoder : public ::testing::TestWithParam<FormatCase> {};

// 5 px wide, so a 3-byte format has a padded pitch; alpha runs from clear to opaque.
eng::SurfacePtr test_card(Uint32 format) {
  eng::SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, 5, 3, 32, format));
  for (int y = 0; y < surface->h; ++y) {
    for (int x = 0; x < surface->w; ++x) {
      // No channel wraps: the last pixel (4, 2) has red 167, green 181, blue 135 and alpha 14 * 18
      // = 252.
      const auto r = static_cast<Uint8>(40 * x + 7), g = static_cast<Uint8>(90 * y + 1),
                 b = static_cast<Uint8>(255 - 30 * x), a = static_cast<Uint8>((x + 5 * y) * 18);
      const Uint32 value = SDL_MapRGBA(surface->format, r, g, b, a);
      // Copies just the format's own byte count, since a 4-byte write in a 3-byte format would run
      // into the next pixel. Rows are found by pitch because of the padding.
      SDL_memcpy(static_cast<Uint8*>(surface->pixels) + y * surface->pitch +
                     x * surface->format->BytesPerPixel,
                 &value, surface->format->BytesPerPixel);
    }
  }
  return surface;
}

// The size assertions return from this helper before any pixel is read, so at() is not asked for a
// place outside a smaller image.
void expect_same_pixels(SDL_Surface* source, const test_support::PngPixels& png) {
  ASSERT_EQ(png.width, source->w);
  ASSERT_EQ(png.height, source->h);
  for (int y = 0; y < source->h; ++y) {
    for (int x = 0; x < source->w; ++x) {
      // Starts from zero because a 3-byte format fills only part of it.
      Uint32 value = 0;
      SDL_memcpy(&value,
                 static_cast<const Uint8*>(source->pixels) + y * source->pitch +
                     x * source->format->BytesPerPixel,
                 source->format->BytesPerPixel);
      Uint8 r, g, b, a;
      // For a format without alpha SDL reports 255 here, so the PNG must read back as opaque
      // whatever alpha test_card passed in.
      SDL_GetRGBA(value, source->format, &r, &g, &b, &a);
      const uint8_t* p = png.at(x, y);
      EXPECT_EQ((std::array<int, 4>{p[0], p[1], p[2], p[3]}), (std::array<int, 4>{r, g, b, a}))
          << "at " << x << "," << y;
    }
  }
}

TEST_P(PngEncoder, KeepsEveryPixelAndTheColourTypeInMemoryAndOnDisk) {
  auto card = test_card(GetParam().format);
  ASSERT_TRUE(card) << SDL_GetError();
  std::string error;
  const auto bytes = eng::encode_png(card.get(), error);
  ASSERT_TRUE(bytes) << error;
  // Checked on the encoded bytes, as the decoded pixels have four channels either way and would
  // not show which type was stored.
  EXPECT_EQ(test_support::png_color_type(*bytes), GetParam().color_type);
  const auto decoded = test_support::decode_png(*bytes, error);
  ASSERT_TRUE(decoded) << error;
  expect_same_pixels(card.get(), *decoded);

  // The process id keeps test processes running side by side from writing to the same file.
  const auto file = std::filesystem::temp_directory_path() /
                    ("nestward-png-" + std::to_string(::getpid()) + ".png");
  ASSERT_TRUE(eng::write_png(card.get(), file, error)) << error;
  const auto read = test_support::read_png(file, error);
  // Removed before the result is asserted, so a failed read leaves no file behind.
  std::filesystem::remove(file);
  ASSERT_TRUE(read) << error;
  expect_same_pixels(card.get(), *read);
}

// The case name becomes part of the test's name, where GoogleTest wants letters and digits, so the
// names have no spaces or dashes.
INSTANTIATE_TEST_SUITE_P(Formats, PngEncoder,
                         ::testing::Values(FormatCase{"Xrgb8888", SDL_PIXELFORMAT_XRGB8888, 2},
                                           FormatCase{"Rgb24", SDL_PIXELFORMAT_RGB24, 2},
                                           FormatCase{"Argb8888", SDL_PIXELFORMAT_ARGB8888, 6},
                                           FormatCase{"Rgba32", SDL_PIXELFORMAT_RGBA32, 6}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PngEncoderErrors, AreReportedNotThrown) {
  std::string error;
  EXPECT_FALSE(eng::encode_png(nullptr, error));
  EXPECT_FALSE(error.empty());

  // A valid card leaves the missing folder as the one reason to fail.
  auto card = test_card(SDL_PIXELFORMAT_XRGB8888);
  // Emptied so that the message checked below must come from write_png and not from the null
  // surface above.
  error.clear();
  const std::filesystem::path file = "/nonexistent-folder/shot.png";
  EXPECT_FALSE(eng::write_png(card.get(), file, error));
  EXPECT_FALSE(error.empty());
  EXPECT_FALSE(std::filesystem::exists(file));
}

}  // namespace
