#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <variant>

#include "game/replays/run_record.hpp"

namespace nestward::replays {

// A run as a line of text anyone can pass on: base64url (no padding) of
//   format version, simulation version, level-set digest, start state, outcome,
//   the taps as gaps, and a CRC-32 of everything before it.
// docs/replays.md lays the bytes out.
inline constexpr size_t kMaxCodeLength = 2048;

std::string encode_run_code(const RunRecord& run);

// Why a code was not taken; each has a line the player can read (code_refusal_text).
enum class CodeRefusal {
  TooLong,        // more than kMaxCodeLength characters
  NotACode,       // not base64url, cut short, a bad check, or values out of range
  OtherFormat,    // a format this build does not read
  OtherVersion,   // made by a build whose simulation differs
  OtherLevelSet,  // made on other level maps
};
std::string code_refusal_text(CodeRefusal refusal);

// The code in what a player pastes or opens: a bare code, or a link whose address ends in
// "#run=CODE", with any white space around it.
std::string_view code_in_text(std::string_view text);

// Reads a code made by encode_run_code. Untrusted input: every field is checked before use, and
// a code for another simulation version or level set than `level_set` is refused.
std::variant<RunRecord, CodeRefusal> decode_run_code(std::string_view code, uint64_t level_set);

}  // namespace nestward::replays
