/*
 * Packs ascending tap frames into seven-bit groups, low group first, and on the way back accepts
 * only the bytes the encoder itself would write.
 */
#include "game/replays/tap_deltas.hpp"

namespace nestward::replays {

std::string encode_tap_deltas(const std::vector<uint32_t>& taps) {
  std::string out;
  uint32_t previous = 0;
  for (const uint32_t frame : taps) {
    uint32_t gap = frame - previous;
    previous = frame;
    // A gap of 300 becomes 0xAC, its low seven bits with the high bit set, then 0x02.
    while (gap >= 0x80) {
      out += static_cast<char>((gap & 0x7f) | 0x80);
      gap >>= 7;
    }
    out += static_cast<char>(gap);
  }
  return out;
}

std::optional<std::vector<uint32_t>> decode_tap_deltas(std::string_view bytes, size_t count) {
  std::vector<uint32_t> taps;
  // Never more taps than bytes, so a forged count cannot ask for a huge allocation.
  if (count > bytes.size()) return std::nullopt;
  taps.reserve(count);
  size_t at = 0;
  uint64_t frame = 0;
  for (size_t i = 0; i < count; ++i) {
    uint64_t gap = 0;
    int shift = 0;
    for (;;) {
      // A sixth group is refused; five can hold 35 bits, so the sums are 64-bit and the frame is
      // range-checked below.
      if (at == bytes.size() || shift > 28) return std::nullopt;
      const auto byte = static_cast<uint8_t>(bytes[at++]);
      gap |= static_cast<uint64_t>(byte & 0x7f) << shift;
      shift += 7;
      if ((byte & 0x80) == 0) {
        // A lone zero byte stays valid: it is a gap of 0, such as a tap on frame 0.
        if (byte == 0 && shift > 7) return std::nullopt;  // a needless trailing zero group
        break;
      }
    }
    frame += gap;
    if (frame > UINT32_MAX) return std::nullopt;
    taps.push_back(static_cast<uint32_t>(frame));
  }
  if (at != bytes.size()) return std::nullopt;
  return taps;
}

}  // namespace nestward::replays
