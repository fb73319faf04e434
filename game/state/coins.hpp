#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>

namespace nestward {

// Coins are a signed 32-bit count; a balance near the limit (a hand-edited or very old save)
// stays at the largest value instead of wrapping to a negative one.
inline int32_t add_coins(int32_t balance, int32_t amount) {
  const int64_t sum = int64_t{balance} + amount;
  return static_cast<int32_t>(std::clamp<int64_t>(sum, std::numeric_limits<int32_t>::min(),
                                                  std::numeric_limits<int32_t>::max()));
}

}  // namespace nestward
