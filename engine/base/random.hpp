#pragma once

#include <cstdint>
#include <random>

namespace eng {

// Seeded so that a headless run with the same input replays exactly.
class Random {
 public:
  explicit Random(uint64_t seed = 1) : m_engine(static_cast<std::mt19937_64::result_type>(seed)) {}
  void reseed(uint64_t seed) { m_engine.seed(seed); }
  // Uniform float in [low, high].
  float range(float low, float high) {
    std::uniform_real_distribution<float> dist(low, high);
    return dist(m_engine);
  }
  uint32_t next() { return static_cast<uint32_t>(m_engine()); }

 private:
  std::mt19937_64 m_engine;
};

}  // namespace eng
