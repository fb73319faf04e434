#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace nestward::replays {

// Tap frames as the gaps between them (the first from frame 0), each an unsigned LEB128 number:
// a tap every few frames takes one byte. Used by runs.db and by the share code alike.
std::string encode_tap_deltas(const std::vector<uint32_t>& taps);

// The taps back, or nothing for bytes that are not exactly `count` gaps, or that overflow a frame
// number, or that use more bytes for a number than it needs (so one run has one encoding).
std::optional<std::vector<uint32_t>> decode_tap_deltas(std::string_view bytes, size_t count);

}  // namespace nestward::replays
