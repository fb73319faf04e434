/*
 * Opens a shared library by file name at run time and looks up functions in it by name, covering a
 * file the loader cannot find, a function that is there and functions that are not.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <string>

#include "engine/base/late_library.hpp"

namespace eng {
namespace {

#if NESTWARD_OPEN_LIBRARIES_LATE

TEST(LateLibrary, AFileTheLoaderCannotFindIsNoLibraryAndSaysWhy) {
  std::string error;
  EXPECT_EQ(LateLibrary::open("libnestward-no-such-library.so.0", error), nullptr);
  EXPECT_NE(error.find("libnestward-no-such-library.so.0"), std::string::npos) << error;
}

TEST(LateLibrary, FindsWhatTheLibraryHasAndNamesWhatItLacks) {
  std::string error;
  // SDL is loaded already; opening it again must hand out the same functions.
  auto sdl = LateLibrary::open("libSDL2-2.0.so.0", error);
  ASSERT_NE(sdl, nullptr) << error;
  decltype(&::SDL_GetTicks) ticks = nullptr;
  sdl->find(ticks, "SDL_GetTicks");
  // Equal addresses show that the late lookup reached the SDL already in the process, not a second
  // copy with its own state.
  EXPECT_EQ(ticks, &::SDL_GetTicks);
  EXPECT_TRUE(sdl->missing().empty()) << sdl->missing();

  void (*absent)() = nullptr;
  // A failed lookup leaves the pointer null and adds the name to missing(), in the order of the
  // calls.
  sdl->find(absent, "SDL_NestwardNoSuchFunction");
  sdl->find(absent, "SDL_NestwardNorThisOne");
  EXPECT_EQ(absent, nullptr);
  EXPECT_EQ(sdl->missing(), "SDL_NestwardNoSuchFunction, SDL_NestwardNorThisOne");
}

#endif

}  // namespace
}  // namespace eng
