#include "app/warning_stream.hpp"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <thread>

#include "engine/base/warn.hpp"

namespace nestward::app {
namespace {

// The game starts on two threads at once; a warning from each must come out as its own line.
TEST(WarningStream, LinesFromTwoThreadsNeverMix) {
  std::ostringstream out;
  WarningStream warnings(out);
  constexpr int kLines = 300;
  auto write = [&](const char* who) {
    for (int i = 0; i < kLines; ++i) eng::warn(warnings, who, " could not do thing ", i);
  };
  std::thread window(write, "window");
  write("save");
  window.join();

  std::istringstream lines(out.str());
  int count = 0;
  for (std::string line; std::getline(lines, line); ++count) {
    const bool whole = line.rfind("nestward: warning: window could not do thing ", 0) == 0 ||
                       line.rfind("nestward: warning: save could not do thing ", 0) == 0;
    ASSERT_TRUE(whole) << line;
    EXPECT_EQ(line.find("nestward", 1), std::string::npos) << line;
  }
  EXPECT_EQ(count, 2 * kLines);
}

}  // namespace
}  // namespace nestward::app
