// The renderer's own pixel loops leave exactly the bytes SDL's slower paths leave, so using them
// changes no picture.
#include <gtest/gtest.h>

#include <cstring>

#include "engine/base/sdl_handles.hpp"
#include "engine/render/blend_fill.hpp"
#include "engine/render/opaque_runs.hpp"

namespace {

eng::SurfacePtr surface(int w, int h, Uint32 format) {
  return eng::SurfacePtr(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, format));
}

// The pitch is in bytes and the pointer steps in 4-byte pixels, so y * pitch is divided by 4: with
// a pitch of 512, (2, 1) is index 130. It holds for 32-bit formats alone, and nothing checks the
// range of x and y.
Uint32& at(SDL_Surface* s, int x, int y) {
  return static_cast<Uint32*>(s->pixels)[y * s->pitch / 4 + x];
}

// Every channel value under every column, and the padding byte set on half of them.
void fill_pattern(SDL_Surface* s) {
  // Pixel (3, 5) becomes 0xff030506: red is the column, green the row, blue 3 ^ 5 = 6, and the odd
  // column sets the top byte.
  for (int y = 0; y < s->h; ++y)
    for (int x = 0; x < s->w; ++x)
      at(s, x, y) = (static_cast<Uint32>(x & 255) << 16) | (static_cast<Uint32>(y & 255) << 8) |
                    static_cast<Uint32>((x ^ y) & 255) | ((x & 1) ? 0xff000000u : 0u);
}

// Heights are not compared, so both surfaces must have the same one. Equal pitches are checked
// first because a single length serves both buffers; padding bytes count too.
bool same_bytes(const SDL_Surface* a, const SDL_Surface* b) {
  return a->pitch == b->pitch &&
         std::memcmp(a->pixels, b->pixels, static_cast<size_t>(a->pitch) * a->h) == 0;
}

TEST(BlendFill, EqualsSdlsBlendedRectangleForEveryAlpha) {
  auto by_sdl = surface(256, 256, SDL_PIXELFORMAT_XRGB8888);
  auto ours = surface(256, 256, SDL_PIXELFORMAT_XRGB8888);
  // The software renderer draws straight into by_sdl's pixels. Declared after the surface, it is
  // destroyed before it.
  eng::SdlRendererPtr renderer(SDL_CreateSoftwareRenderer(by_sdl.get()));
  SDL_SetRenderDrawBlendMode(renderer.get(), SDL_BLENDMODE_BLEND);
  for (int alpha = 0; alpha < 256; ++alpha) {
    // Green follows alpha, so the sweep varies a source channel along with the blend weight.
    const eng::Color colour{255, static_cast<uint8_t>(alpha), 61, static_cast<uint8_t>(alpha)};
    fill_pattern(by_sdl.get());
    fill_pattern(ours.get());
    SDL_SetRenderDrawColor(renderer.get(), colour.r, colour.g, colour.b, colour.a);
    const SDL_FRect all{0, 0, 256, 256};
    SDL_RenderFillRectF(renderer.get(), &all);
    // SDL may queue draw calls; without the flush the comparison could read pixels not yet filled.
    SDL_RenderFlush(renderer.get());
    ASSERT_TRUE(eng::blend_fill(ours.get(), colour));
    ASSERT_TRUE(same_bytes(by_sdl.get(), ours.get())) << "alpha " << alpha;
  }
  auto other = surface(4, 4, SDL_PIXELFORMAT_ARGB8888);
  EXPECT_FALSE(eng::blend_fill(other.get(), {1, 2, 3, 4})) << "only the canvas format";
}

TEST(OpaqueRuns, CopyEqualsSdlsAlphaBlitWhereverTheTileLands) {
  // A tile of opaque shapes on a clear ground, runs touching both edges.
  auto tile = surface(100, 40, SDL_PIXELFORMAT_ARGB8888);
  for (int y = 0; y < tile->h; ++y)
    for (int x = 0; x < tile->w; ++x) {
      const bool opaque = x < 3 || x >= 97 || ((x / 7 + y / 5) % 3 == 0);
      // Clear pixels carry a visible colour, so copying one by mistake changes the bytes. The
      // largest opaque colour, 99 * 2500 + 39 = 247539, stays below the alpha bits.
      at(tile.get(), x, y) = opaque ? 0xff000000u | static_cast<Uint32>(x * 2500 + y) : 0x00123456u;
    }
  SDL_SetSurfaceBlendMode(tile.get(), SDL_BLENDMODE_BLEND);
  const auto runs = eng::OpaqueRuns::of(tile.get());
  ASSERT_TRUE(runs);
  for (const auto& [x, y] : {std::pair{0, 0}, {-37, 0}, {60, 10}, {-99, -30}, {130, 0}, {5, 35}}) {
    auto by_sdl = surface(128, 48, SDL_PIXELFORMAT_XRGB8888);
    auto ours = surface(128, 48, SDL_PIXELFORMAT_XRGB8888);
    fill_pattern(by_sdl.get());
    fill_pattern(ours.get());
    // SDL writes the clipped rectangle back into its destination argument, so each place gets a
    // new one and copy() is given x and y themselves. At x = 130 the tile misses the 128 px canvas
    // entirely, and copy() must still return true.
    SDL_Rect to{x, y, tile->w, tile->h};
    SDL_BlitSurface(tile.get(), nullptr, by_sdl.get(), &to);
    ASSERT_TRUE(runs->copy(tile.get(), ours.get(), x, y));
    EXPECT_TRUE(same_bytes(by_sdl.get(), ours.get())) << "at " << x << "," << y;
  }
}

TEST(OpaqueRuns, APartlySeeThroughPixelMeansNoRuns) {
  auto tile = surface(8, 8, SDL_PIXELFORMAT_ARGB8888);
  SDL_FillRect(tile.get(), nullptr, 0xff336699u);
  EXPECT_TRUE(eng::OpaqueRuns::of(tile.get()));
  // One pixel in 64 with alpha 0x80 is enough to make of() refuse a tile it accepted a moment
  // before.
  at(tile.get(), 5, 6) = 0x80336699u;
  EXPECT_FALSE(eng::OpaqueRuns::of(tile.get()));
  auto no_alpha = surface(8, 8, SDL_PIXELFORMAT_XRGB8888);
  EXPECT_FALSE(eng::OpaqueRuns::of(no_alpha.get()));
}

}  // namespace
