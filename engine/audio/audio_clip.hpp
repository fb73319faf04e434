#pragma once

#include <memory>
#include <string>
#include <vector>

namespace eng {

// Mono PCM that our own code synthesises; the game ships no sample files.
struct AudioClip {
  std::string name;
  int sample_rate = 44100;
  std::vector<float> samples;  // -1..1

  float duration_seconds() const {
    if (sample_rate <= 0) return 0.0f;
    return static_cast<float>(samples.size()) / static_cast<float>(sample_rate);
  }
};

using ClipRef = std::shared_ptr<const AudioClip>;

}  // namespace eng
