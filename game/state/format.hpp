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

inline std::string coin_text(int32_t coins) {
  return std::to_string(coins);
}

}  // namespace nestward
