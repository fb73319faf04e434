/*
 * Turns the text of an input script into a list of events and back, and pins down what is refused
 * on the way. Parsing goes line by line and reports the first fault by throwing an error that
 * carries the line and the message. Formatting is held to the parser: what it writes must read
 * back to equal events, and events that could not do so are rejected instead of written.
 */
#include "engine/input/input_script.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <limits>
#include <string>

namespace eng {
namespace {

// A # opens a comment only at the start of a word, so exit_giftpage#2 and nextLevel5_6# keep
// theirs. Tabs, indentation, a carriage return and leading zeros (0400 is 400) make no difference,
// and several events may share a frame.
TEST(InputScript, ReadsEventsCommentsAndNames) {
  const auto events = parse_input_script(
      "# wins level 0\n"
      "\n"
      "0 press clickedTostart\n"
      "  120 tap  # jump\r\n"
      "120\ttap\n"
      "300 down exit_giftpage#2 # the second close control\n"
      "301 press Bird2_BUY\n"
      "302 press nextLevel5_6#\n"
      "   # indented comment\n"
      "0400 press a+b-c\n"
      "401 back\n",
      "level0.solution");
  const std::vector<ScriptEvent> expected = {
      {0, ScriptAction::Press, "clickedTostart"},
      {120, ScriptAction::Tap, ""},
      {120, ScriptAction::Tap, ""},
      {300, ScriptAction::Down, "exit_giftpage#2"},
      {301, ScriptAction::Press, "Bird2_BUY"},
      {302, ScriptAction::Press, "nextLevel5_6#"},
      {400, ScriptAction::Press, "a+b-c"},
      {401, ScriptAction::Back, ""},
  };
  EXPECT_EQ(events, expected);
}

TEST(InputScript, EmptyScriptHasNoEvents) {
  EXPECT_TRUE(parse_input_script("", "s").empty());
  EXPECT_TRUE(parse_input_script("# nothing\n\n  \n", "s").empty());
}

// One faulty script with the error it must give. Lines are counted from 1 and include comments and
// blank lines; message_part is just a piece of the message, so the rest may be reworded.
struct BadScript {
  const char* what;
  std::string text;
  int line;
  const char* message_part;
};

class InputScriptErrors : public ::testing::TestWithParam<BadScript> {};

TEST_P(InputScriptErrors, NamesFileAndLine) {
  const BadScript& bad = GetParam();
  // Caught by hand because EXPECT_THROW would check the type but not let the test look at the line
  // and the message.
  try {
    parse_input_script(bad.text, "dir/run.solution");
    FAIL() << "no error for " << bad.what;
  } catch (const InputScriptError& e) {
    EXPECT_EQ(e.line, bad.line) << e.what();
    EXPECT_NE(e.message.find(bad.message_part), std::string::npos) << e.what();
    // what() is put together from file, line and message, as in "dir/run.solution:2: unknown
    // action 'jump'".
    EXPECT_EQ(std::string(e.what()),
              "dir/run.solution:" + std::to_string(bad.line) + ": " + e.message);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Table, InputScriptErrors,
    ::testing::Values(
        BadScript{"unknown action", "# c\n10 jump\n", 2, "unknown action 'jump'"},
        BadScript{"actions are lower case", "10 TAP\n", 1, "unknown action 'TAP'"},
        BadScript{"no action", "10\n", 1, "missing action"},
        BadScript{"no action before a comment", "10 # tap\n", 1, "missing action"},
        BadScript{"press without name", "10 press\n", 1, "missing control name"},
        BadScript{"name lost to a comment", "10 down #2\n", 1, "missing control name"},
        BadScript{"tap with a name", "10 tap clickedTostart\n", 1, "extra word 'clickedTostart'"},
        BadScript{"press with two names", "10 press a b\n", 1, "extra word 'b'"},
        BadScript{"back with a name", "10 back closeShop\n", 1, "back takes no control name"},
        BadScript{"negative frame", "-1 tap\n", 1, "negative"},
        BadScript{"signed frame", "+1 tap\n", 1, "bad frame number"},
        BadScript{"word for a frame", "tap\n", 1, "bad frame number 'tap'"},
        BadScript{"frame with letters", "12a tap\n", 1, "bad frame number"},
        BadScript{"overflowing frame", "9223372036854775808 tap\n", 1, "too large"},
        BadScript{"out of order", "20 tap\n\n10 tap\n", 3, "line 1"},
        BadScript{"bad name", "5 press a.b\n", 1, "bad control name 'a.b'"},
        BadScript{"non-ascii name", "5 down \xc3\xa9t\xc3\xa9\n", 1, "bad control name"},
        BadScript{"control character", "5 press a\x01\n", 1, "\\x01"}),
    [](const ::testing::TestParamInfo<BadScript>& info) {
      // Test names may hold only letters, digits and underscores, so "bad name" becomes bad_name.
      // Two descriptions that differ only in punctuation would clash. The cast is needed because
      // isalnum must not be given a negative char.
      std::string name = info.param.what;
      std::replace_if(
          name.begin(), name.end(),
          [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); }, '_');
      return name;
    });

TEST(InputScript, FormatReadsBackToTheSameEvents) {
  const std::vector<ScriptEvent> events = {
      {0, ScriptAction::Tap, ""},
      {0, ScriptAction::Press, "clickedTostart"},
      {17, ScriptAction::Down, "exit_giftpage#2"},
      {17, ScriptAction::Press, "+50-x_Y9"},
      {std::numeric_limits<int64_t>::max(), ScriptAction::Tap, ""},
  };
  const std::string text = format_input_script(events);
  // The first 23 characters take in one whole line and part of the next, which fixes the layout:
  // frame, action, name, one event to a line.
  EXPECT_EQ(text.substr(0, 23), "0 tap\n0 press clickedTo");
  EXPECT_EQ(parse_input_script(text, "rec"), events);
  EXPECT_EQ(format_input_script({}), "");
}

// Each of these would be refused or read differently as text: a negative frame, frames running
// backwards, a missing name, "#2" taken for a comment, a name split at its space, and a tap with a
// name.
TEST(InputScript, FormatRefusesEventsThatCannotRoundTrip) {
  using Events = std::vector<ScriptEvent>;
  EXPECT_THROW(format_input_script(Events{{-1, ScriptAction::Tap, ""}}), std::invalid_argument);
  EXPECT_THROW(format_input_script(Events{{5, ScriptAction::Tap, ""}, {4, ScriptAction::Tap, ""}}),
               std::invalid_argument);
  EXPECT_THROW(format_input_script(Events{{1, ScriptAction::Press, ""}}), std::invalid_argument);
  EXPECT_THROW(format_input_script(Events{{1, ScriptAction::Press, "#2"}}), std::invalid_argument);
  EXPECT_THROW(format_input_script(Events{{1, ScriptAction::Down, "a b"}}), std::invalid_argument);
  EXPECT_THROW(format_input_script(Events{{1, ScriptAction::Tap, "x"}}), std::invalid_argument);
}

TEST(InputScript, MissingFileIsAnErrorNamingIt) {
  try {
    load_input_script("/nonexistent/x.solution");
    FAIL();
  } catch (const InputScriptError& e) {
    EXPECT_EQ(e.line, 0);
    EXPECT_EQ(std::string(e.what()).rfind("/nonexistent/x.solution: ", 0), 0u) << e.what();
  }
}

}  // namespace
}  // namespace eng
