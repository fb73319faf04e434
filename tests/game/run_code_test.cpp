/*
 * Turns RunRecords into link-ready text codes with encode_run_code and reads them back with
 * decode_run_code, which yields either a record or a CodeRefusal. The tests start from sample_run,
 * change one thing in the record or in the finished code, and check the reason given through
 * refusal_of. Changing the record yields a well-formed code with unwanted contents, while changing
 * the text damages the code itself. The last test covers the tap list encoding alone.
 */
#include "game/replays/run_code.hpp"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <variant>

#include "game/replays/tap_deltas.hpp"

namespace nestward::replays {
namespace {

// Shared by the sample run and the default argument of refusal_of, so a code is refused for its
// maps only where a test changes this value.
constexpr uint64_t kLevelSet = 0x8badf00d12345678ull;

RunRecord sample_run() {
  RunRecord run;
  run.level_set = kLevelSet;
  run.start = RunStart{5, 7, 1, true, false, true, false, true, 42};
  // The gaps run from 1 to 69500 frames, so both small and large differences are encoded. The end
  // frame below must not come before the last tap.
  run.taps = {43, 44, 60, 200, 200 + 300, 70000};
  run.outcome = RunOutcome{RunEnd::Won, 153.25f, 231, 70100};
  return run;
}

// If the code is accepted after all, the expectation has already failed; the TooLong returned then
// only gives the caller a value.
CodeRefusal refusal_of(const std::string& code, uint64_t level_set = kLevelSet) {
  const auto decoded = decode_run_code(code, level_set);
  EXPECT_TRUE(std::holds_alternative<CodeRefusal>(decoded)) << code;
  return std::holds_alternative<CodeRefusal>(decoded) ? std::get<CodeRefusal>(decoded)
                                                      : CodeRefusal::TooLong;
}

TEST(RunCode, ReadsBackTheRunItWasMadeFrom) {
  // The second run is nearly empty: a default start and a single tap that falls in the end frame
  // itself, which is allowed.
  for (const RunRecord& run :
       {sample_run(), RunRecord{1, kLevelSet, {}, {7}, RunOutcome{RunEnd::Died, 0, 0, 7}}}) {
    const std::string code = encode_run_code(run);
    const auto decoded = decode_run_code(code, kLevelSet);
    ASSERT_TRUE(std::holds_alternative<RunRecord>(decoded)) << code;
    EXPECT_EQ(std::get<RunRecord>(decoded), run);
    // These characters need no escaping in a link, and there is no '=' padding.
    EXPECT_EQ(
        code.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_"),
        std::string::npos);
  }
}

TEST(RunCode, AThousandTapsFitInALink) {
  RunRecord run = sample_run();
  run.taps.clear();
  // Taps at 10, 19 and so on up to 10 + 9 * 999 = 9001.
  for (uint32_t i = 0; i < 1000; ++i) run.taps.push_back(10 + 9 * i);
  run.outcome.end_frame = run.taps.back();
  EXPECT_LE(encode_run_code(run).size(), kMaxCodeLength);
}

// Surrounding white space is dropped, and in a link only the part after "run=" is kept. Blank text
// gives an empty code, which decoding refuses as NotACode.
TEST(RunCode, FindsTheCodeInALinkOrPastedText) {
  EXPECT_EQ(code_in_text("  https://x.example/nestward/#run=AbC-_9\n"), "AbC-_9");
  EXPECT_EQ(code_in_text("AbC\r\n"), "AbC");
  EXPECT_EQ(code_in_text(" \n"), "");
}

TEST(RunCode, RefusesEachKindOfBadCodeForItsOwnReason) {
  const std::string good = encode_run_code(sample_run());
  RunRecord other_version = sample_run();
  // The encoder writes the version and level set found in the record, so these codes are intact
  // and are refused for their contents.
  other_version.simulation_version += 1;
  RunRecord other_maps = sample_run();
  other_maps.level_set ^= 1;

  std::string flipped = good;
  // An 'A' becomes 'B' and anything else becomes 'A', so the character is sure to differ.
  flipped[good.size() / 2] = flipped[good.size() / 2] == 'A' ? 'B' : 'A';
  std::string other_format = good;
  other_format[0] = 'B';  // the format byte's high bits

  const struct {
    const char* name;
    std::string code;
    CodeRefusal expected;
  } cases[] = {
      {"empty", "", CodeRefusal::NotACode},
      {"not base64url", good.substr(0, 8) + "+/" + good.substr(10), CodeRefusal::NotACode},
      {"padding", good + "=", CodeRefusal::NotACode},
      {"one character changed", flipped, CodeRefusal::NotACode},
      {"cut short", good.substr(0, good.size() - 3), CodeRefusal::NotACode},
      {"too long", std::string(kMaxCodeLength + 1, 'A'), CodeRefusal::TooLong},
      {"format byte changed", other_format, CodeRefusal::NotACode},
      {"another simulation", encode_run_code(other_version), CodeRefusal::OtherVersion},
      {"other level maps", encode_run_code(other_maps), CodeRefusal::OtherLevelSet},
  };
  for (const auto& c : cases) EXPECT_EQ(refusal_of(c.code), c.expected) << c.name;
  // Every refusal has a line the player can read.
  for (auto r : {CodeRefusal::TooLong, CodeRefusal::NotACode, CodeRefusal::OtherFormat,
                 CodeRefusal::OtherVersion, CodeRefusal::OtherLevelSet}) {
    EXPECT_GT(code_refusal_text(r).size(), 20u);
  }
}

TEST(RunCode, RefusesWellCheckedCodesThatCouldNotBeARun) {
  // Values a check alone would let through: made by our own encoder, so only the range checks
  // can refuse them.
  RunRecord level_eight = sample_run();
  level_eight.start.level = 8;
  RunRecord tap_after_end = sample_run();
  // The run now ends at frame 69999, one before its last tap at 70000.
  tap_after_end.outcome.end_frame = tap_after_end.taps.back() - 1;
  RunRecord no_distance = sample_run();
  // Comparisons with NaN are false, so a check that only asks whether the value is too small or
  // too large would let it pass.
  no_distance.outcome.distance = std::numeric_limits<float>::quiet_NaN();
  for (const RunRecord& run : {level_eight, tap_after_end, no_distance}) {
    EXPECT_EQ(refusal_of(encode_run_code(run)), CodeRefusal::NotACode);
  }
}

// Each tap is stored as its difference from the one before, seven bits to a byte, lowest first,
// with the high bit set while more bytes follow. Two taps in the same frame are valid and give a
// difference of 0.
TEST(TapDeltas, OnlyTheShortestEncodingOfExactlyTheGivenCountIsRead) {
  const std::vector<uint32_t> taps = {0, 127, 128, 128, 100000};
  const std::string bytes = encode_tap_deltas(taps);
  EXPECT_EQ(decode_tap_deltas(bytes, taps.size()), taps);
  EXPECT_FALSE(decode_tap_deltas(bytes, taps.size() - 1));         // bytes left over
  EXPECT_FALSE(decode_tap_deltas(bytes, taps.size() + 1));         // cut short
  // The length is passed because the text holds a zero byte, at which a plain C string would end.
  EXPECT_FALSE(decode_tap_deltas(std::string("\x85\x00", 2), 1));  // 5 in two bytes
  // The first five bytes are 4294967295, the largest 32-bit value, so adding 1 would wrap around
  // to 0.
  EXPECT_FALSE(decode_tap_deltas("\xff\xff\xff\xff\x0f\x01", 2));  // past the last frame
  // Room for 2^30 taps would take 4 GiB, so the count must not be believed before the bytes bear
  // it out.
  EXPECT_FALSE(decode_tap_deltas("", 1u << 30));                   // a forged count
}

}  // namespace
}  // namespace nestward::replays
