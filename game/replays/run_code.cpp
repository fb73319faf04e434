/*
 * Packs a run into bytes, spells them as base64url text, and reads such text back. Encoding writes
 * the fields in a fixed order and closes with a CRC-32; decoding undoes the text, tests the CRC,
 * then reads the same fields in the same order through Reader. Reader remembers a failure, so
 * several fields can be read before ok() is asked. A change to a field's place or width has to be
 * made on both sides.
 */
#include "game/replays/run_code.hpp"

#include <array>
#include <cmath>
#include <cstring>
#include <optional>

#include "game/replays/tap_deltas.hpp"

namespace nestward::replays {

namespace {

constexpr uint8_t kFormat = 1;
constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";

// The usual reflected CRC-32, one bit at a time: 0u - (crc & 1u) is all ones when the low bit is
// set and zero otherwise, so the polynomial is mixed in without a branch. "123456789" gives
// 0xcbf43926.
uint32_t crc32(std::string_view bytes) {
  uint32_t crc = 0xffffffffu;
  for (const char c : bytes) {
    crc ^= static_cast<uint8_t>(c);
    for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
  }
  return ~crc;
}

std::string base64url(std::string_view bytes) {
  std::string out;
  size_t i = 0;
  for (; i + 3 <= bytes.size(); i += 3) {
    // Three bytes make 24 bits, cut into four characters of six bits from the top: "Man" becomes
    // "TWFu".
    const uint32_t n = static_cast<uint8_t>(bytes[i]) << 16 |
                       static_cast<uint8_t>(bytes[i + 1]) << 8 | static_cast<uint8_t>(bytes[i + 2]);
    for (int s = 18; s >= 0; s -= 6) out += kAlphabet[(n >> s) & 63];
  }
  const size_t rest = bytes.size() - i;
  if (rest > 0) {
    // One byte left over takes two characters and two bytes take three, the missing low bits being
    // zero: a lone 0xff becomes "_w".
    uint32_t n = static_cast<uint8_t>(bytes[i]) << 16;
    if (rest == 2) n |= static_cast<uint8_t>(bytes[i + 1]) << 8;
    out += kAlphabet[(n >> 18) & 63];
    out += kAlphabet[(n >> 12) & 63];
    if (rest == 2) out += kAlphabet[(n >> 6) & 63];
  }
  return out;
}

std::optional<std::string> from_base64url(std::string_view text) {
  // A lone character after the groups of four carries six bits, less than a byte, so no encoding
  // has such a length.
  if (text.size() % 4 == 1) return std::nullopt;
  std::string out;
  uint32_t n = 0;
  int bits = 0;
  for (const char c : text) {
    const char* at = std::strchr(kAlphabet, c);
    // strchr also matches the alphabet's closing zero, so a zero character in the text has to be
    // refused by its own test.
    if (c == '\0' || at == nullptr) return std::nullopt;
    // Bytes already written out are left in n and shift off its top; only its lowest `bits` bits
    // are still waiting.
    n = (n << 6) | static_cast<uint32_t>(at - kAlphabet);
    bits += 6;
    if (bits >= 8) {
      bits -= 8;
      out += static_cast<char>((n >> bits) & 0xff);
    }
  }
  // The bits left over must be zero, so one run has one code.
  if ((n & ((1u << bits) - 1)) != 0) return std::nullopt;
  return out;
}

// The float's bits as they are (the browser's library has no std::bit_cast).
uint32_t float_bits(float value) {
  uint32_t bits = 0;
  std::memcpy(&bits, &value, sizeof bits);
  return bits;
}
float float_of(uint32_t bits) {
  float value = 0;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

// Seven bits a byte, lowest first, with the top bit set on every byte but the last: 300 becomes
// 0xac 0x02.
void put_varint(std::string& out, uint64_t v) {
  while (v >= 0x80) {
    out += static_cast<char>((v & 0x7f) | 0x80);
    v >>= 7;
  }
  out += static_cast<char>(v);
}

// Lowest byte first, whatever the machine's own byte order.
void put_fixed(std::string& out, uint64_t v, int bytes) {
  for (int i = 0; i < bytes; ++i, v >>= 8) out += static_cast<char>(v & 0xff);
}

// Reads the fields in order; any read past the end or out of range leaves it failed.
class Reader {
 public:
  explicit Reader(std::string_view bytes) : m_bytes(bytes) {}

  uint64_t varint(uint64_t max) {
    uint64_t v = 0;
    for (int shift = 0;; shift += 7) {
      // At most six bytes are taken (shifts 0 to 35), enough for 32-bit values, so a run of
      // continuation bytes cannot push the shift past the width of v.
      if (shift > 35 || m_at == m_bytes.size()) return fail();
      const auto byte = static_cast<uint8_t>(m_bytes[m_at++]);
      v |= static_cast<uint64_t>(byte & 0x7f) << shift;
      if ((byte & 0x80) == 0) {
        // A closing zero byte adds nothing to the value: 0x80 0x00 would be a second spelling of
        // 0. Refusing it leaves one spelling for each number.
        if (byte == 0 && shift > 0) return fail();
        break;
      }
    }
    return v <= max ? v : fail();
  }
  uint64_t fixed(int bytes) {
    // m_at never passes the size, so this subtraction cannot wrap.
    if (m_bytes.size() - m_at < static_cast<size_t>(bytes)) return fail();
    uint64_t v = 0;
    for (int i = 0; i < bytes; ++i)
      v |= static_cast<uint64_t>(static_cast<uint8_t>(m_bytes[m_at++])) << (8 * i);
    return v;
  }
  std::string_view rest() const { return m_bytes.substr(m_at); }
  bool ok() const { return m_ok; }

 private:
  // Moving to the end makes later reads fail as well and leaves rest() empty. The returned 0 is
  // only a filler, so callers must ask ok() before relying on a value.
  uint64_t fail() {
    m_ok = false;
    m_at = m_bytes.size();
    return 0;
  }
  std::string_view m_bytes;
  size_t m_at = 0;
  bool m_ok = true;
};

constexpr uint8_t kTaught = 1, kNeedReward = 2, kHited = 4, kUnderDelete = 8, kWin = 16,
                  kFinishStarted = 32;

}  // namespace

std::string encode_run_code(const RunRecord& run) {
  std::string bytes;
  bytes += static_cast<char>(kFormat);
  put_varint(bytes, run.simulation_version);
  put_fixed(bytes, run.level_set, 8);
  // Level and bird get one byte each; decoding accepts levels 0 to 7 and birds 0 to 8.
  bytes += static_cast<char>(run.start.level);
  bytes += static_cast<char>(run.start.bird);
  const RunStart& s = run.start;
  bytes += static_cast<char>((s.isTeacheing != 0 ? kTaught : 0) | (s.needReward ? kNeedReward : 0) |
                             (s.isHited ? kHited : 0) | (s.isUnder_delete ? kUnderDelete : 0) |
                             (s.isWin ? kWin : 0) | (s.isFinish_Started ? kFinishStarted : 0));
  put_varint(bytes, s.start_frame);
  bytes += static_cast<char>(run.outcome.end);
  put_fixed(bytes, float_bits(run.outcome.distance), 4);
  put_varint(bytes, static_cast<uint32_t>(run.outcome.coins));
  put_varint(bytes, run.outcome.end_frame);
  put_varint(bytes, run.taps.size());
  bytes += encode_tap_deltas(run.taps);
  // The CRC is worked out before put_fixed appends to the string, so it covers everything but
  // itself.
  put_fixed(bytes, crc32(bytes), 4);
  return base64url(bytes);
}

std::string code_refusal_text(CodeRefusal refusal) {
  switch (refusal) {
    case CodeRefusal::TooLong:
      return "this run code is longer than " + std::to_string(kMaxCodeLength) +
             " characters, so it is not one of ours";
    case CodeRefusal::NotACode:
      return "this run code is damaged (cut short, mistyped or changed); ask for the link again";
    case CodeRefusal::OtherFormat:
      return "this run code was made by a newer Nestward; update the game to watch it";
    case CodeRefusal::OtherVersion:
      return "this run code was made by another version of Nestward, whose birds move differently; "
             "it cannot be replayed here";
    case CodeRefusal::OtherLevelSet:
      return "this run code was made on other level maps than this game's; it cannot be replayed "
             "here";
  }
  return "this run code cannot be read";
}

// The result is a view into the caller's text and must not outlive it. Text of white space alone
// gives an empty view, which decode_run_code refuses as NotACode.
std::string_view code_in_text(std::string_view text) {
  constexpr std::string_view kSpace = " \t\r\n";
  const size_t first = text.find_first_not_of(kSpace);
  if (first == std::string_view::npos) return {};
  text = text.substr(first, text.find_last_not_of(kSpace) - first + 1);
  constexpr std::string_view kMark = "#run=";
  // The last mark counts, so whatever stands before it is dropped: "x#run=AB" gives "AB".
  if (const size_t at = text.rfind(kMark); at != std::string_view::npos) {
    text = text.substr(at + kMark.size());
  }
  return text;
}

std::variant<RunRecord, CodeRefusal> decode_run_code(std::string_view code, uint64_t level_set) {
  // Tested before any decoding, so the length of the input bounds the work.
  if (code.size() > kMaxCodeLength) return CodeRefusal::TooLong;
  const auto bytes = from_base64url(code);
  // Format byte and the check at least.
  if (!bytes || bytes->size() < 5) return CodeRefusal::NotACode;
  const std::string_view body = std::string_view(*bytes).substr(0, bytes->size() - 4);
  Reader check(std::string_view(*bytes).substr(body.size()));
  if (check.fixed(4) != crc32(body)) return CodeRefusal::NotACode;

  Reader in(body);
  if (in.fixed(1) != kFormat) return CodeRefusal::OtherFormat;
  RunRecord run;
  run.simulation_version = static_cast<uint32_t>(in.varint(UINT32_MAX));
  run.level_set = in.fixed(8);
  // A failed read yields 0, so without this test a body cut short would be reported as another
  // version or level set.
  if (!in.ok()) return CodeRefusal::NotACode;
  if (run.simulation_version != kSimulationVersion) return CodeRefusal::OtherVersion;
  if (run.level_set != level_set) return CodeRefusal::OtherLevelSet;
  run.start.level = static_cast<int32_t>(in.fixed(1));
  run.start.bird = static_cast<int32_t>(in.fixed(1));
  const auto flags = static_cast<uint8_t>(in.fixed(1));
  run.start.isTeacheing = (flags & kTaught) != 0 ? 1 : 0;
  run.start.needReward = (flags & kNeedReward) != 0;
  run.start.isHited = (flags & kHited) != 0;
  run.start.isUnder_delete = (flags & kUnderDelete) != 0;
  run.start.isWin = (flags & kWin) != 0;
  run.start.isFinish_Started = (flags & kFinishStarted) != 0;
  run.start.start_frame = static_cast<uint32_t>(in.varint(UINT32_MAX));
  const uint64_t end = in.fixed(1);
  run.outcome.distance = float_of(static_cast<uint32_t>(in.fixed(4)));
  run.outcome.coins = static_cast<int32_t>(in.varint(INT32_MAX));
  run.outcome.end_frame = static_cast<uint32_t>(in.varint(UINT32_MAX));
  const uint64_t tap_count = in.varint(kMaxCodeLength);
  // One test covers all the reads above. Flags of 64 or more have a bit that no flag uses, and
  // `end` is compared while still a number, before the cast, which needs Won to stay the highest
  // RunEnd value.
  if (!in.ok() || run.start.level > 7 || run.start.bird > 8 || flags >= 64 ||
      end > static_cast<uint8_t>(RunEnd::Won) || !std::isfinite(run.outcome.distance)) {
    return CodeRefusal::NotACode;
  }
  run.outcome.end = static_cast<RunEnd>(end);
  auto taps = decode_tap_deltas(in.rest(), tap_count);
  // Taps past the recorded end could not have been played.
  if (!taps || (!taps->empty() && taps->back() > run.outcome.end_frame) ||
      run.start.start_frame > run.outcome.end_frame) {
    return CodeRefusal::NotACode;
  }
  run.taps = std::move(*taps);
  return run;
}

}  // namespace nestward::replays
