#pragma once

#include <cmath>
#include <cstdint>
#include <string>

namespace nestward {

// Numbers on labels carry no decimals: rounded to the nearest integer, halves away from zero.
inline std::string no_decimals(float value) {
  if (!std::isfinite(value)) return "0";
  const long long rounded = std::llround(static_cast<double>(value));
  return std::to_string(rounded);
}

// A distance on a label: the bird starts 2 m behind the zero mark (so that the tap that starts a
// run lays no egg), and a run never reads as less than nothing.
inline std::string distance_text(float metres) {
  return no_decimals(metres > 0.0f ? metres : 0.0f);
}

inline std::string coin_text(int32_t coins) {
  return std::to_string(coins);
}

}  // namespace nestward
