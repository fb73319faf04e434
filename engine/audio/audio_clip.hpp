#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace eng {

// Mono PCM that our own code synthesises; the game ships no sample files.
struct AudioClip {
  std::string name;
  int sample_rate = 44100;
  // -1..1. Empty until first use when the clip has a recipe: read them through pcm().
  mutable std::vector<float> samples;
  // Makes the samples the first time they are needed rather than at start-up, so a run that
  // never plays the clip (every headless run) never pays for it. Used once, then dropped.
  mutable std::function<std::vector<float>()> recipe{};

  // The samples, made first if a recipe waits. Clips are played from the game's one thread.
  const std::vector<float>& pcm() const {
    if (recipe) {
      samples = recipe();
      recipe = nullptr;
    }
    return samples;
  }
  float duration_seconds() const {
    if (sample_rate <= 0) return 0.0f;
    return static_cast<float>(pcm().size()) / static_cast<float>(sample_rate);
  }
};

using ClipRef = std::shared_ptr<const AudioClip>;

}  // namespace eng
