#include "engine/audio/synth.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <utility>

namespace eng::synth {

namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;

// Into [0, 1). A truncating cast instead of std::floor, which costs a library call per sample on
// the baseline x86-64 target. Values too large to hold a fraction, and NaN, give 0 rather than
// overflow the cast.
double wrap_phase(double phase) {
  if (!(std::abs(phase) < 1e15)) return 0.0;
  phase -= static_cast<double>(static_cast<std::int64_t>(phase));
  return phase < 0.0 ? phase + 1.0 : phase;
}

// Whole cycles in a phase in [0, 2) by a truncating cast, which vectorises where a comparison
// does not.
inline float whole(float phase) {
  return static_cast<float>(static_cast<int>(phase));
}

// sin(2 pi phase) for a phase in [0, 1): folded into a quarter cycle, then a Taylor series to x^7.
// That series stops on a negative term, so it never exceeds 1, and it stays within 2e-4 of the
// true sine, far below anything heard.
inline float sine_of_phase(float p) {
  const float q = p - whole(p + 0.5f);                          // -0.5..0.5
  const float quarter = 0.25f - std::abs(std::abs(q) - 0.25f);  // 0..0.25, mirrored at 0.25
  const float x = static_cast<float>(kTwoPi) * std::copysign(quarter, q);
  const float x2 = x * x;
  return x * (1.0f + x2 * (-1.0f / 6 + x2 * (1.0f / 120 + x2 * (-1.0f / 5040))));
}

inline float square_of_phase(float p) {
  return 1.0f - 2.0f * whole(2.0f * p);
}
inline float triangle_of_phase(float p) {
  return 1.0f - 4.0f * std::abs(p - 0.5f);
}
inline float saw_of_phase(float p) {
  return 2.0f * p - 1.0f;
}

// Blocks of fixed length let the compiler vectorise the wave even at -O2, which keeps building
// every clip of the game cheap; the tail runs one by one.
template <float (*Shape)(float)>
void shape_all(Samples& phases) {
  constexpr std::size_t kBlock = 8;
  const std::size_t blocks = phases.size() / kBlock * kBlock;
  float* p = phases.data();
  for (std::size_t i = 0; i < blocks; i += kBlock) {
    for (std::size_t j = 0; j < kBlock; ++j) p[i + j] = Shape(p[i + j]);
  }
  for (std::size_t i = blocks; i < phases.size(); ++i) p[i] = Shape(p[i]);
}

// Turns phases in [0, 1) into one wave in place.
void shape_wave(Wave wave, Samples& phases) {
  switch (wave) {
    case Wave::sine:
      return shape_all<sine_of_phase>(phases);
    case Wave::square:
      return shape_all<square_of_phase>(phases);
    case Wave::triangle:
      return shape_all<triangle_of_phase>(phases);
    case Wave::saw:
      return shape_all<saw_of_phase>(phases);
  }
}

// Smoothing factor of a one-pole low-pass at this cutoff.
float one_pole_alpha(float cutoff_hz, int sample_rate) {
  if (!(cutoff_hz > 0.0f) || sample_rate <= 0) return 0.0f;
  const double rc = 1.0 / (kTwoPi * cutoff_hz);
  const double dt = 1.0 / sample_rate;
  return static_cast<float>(dt / (rc + dt));
}

}  // namespace

std::size_t sample_count(float seconds, int sample_rate) {
  if (!(seconds > 0.0f) || sample_rate <= 0) return 0;
  return static_cast<std::size_t>(std::lround(static_cast<double>(seconds) * sample_rate));
}

float note_hz(float midi_note) {
  return static_cast<float>(440.0 * std::pow(2.0, (midi_note - 69.0) / 12.0));
}

Samples tone(Wave wave, float hz, float seconds, int sample_rate) {
  return sweep(wave, hz, hz, seconds, Curve::linear, sample_rate);
}

Samples sweep(Wave wave, float from_hz, float to_hz, float seconds, Curve curve, int sample_rate) {
  Samples out(sample_count(seconds, sample_rate));
  if (out.empty()) return out;
  // The frequency steps by a constant ratio (exponential) or amount (linear) from the first sample
  // to the last, which keeps pow() out of the loop. Phases are written first and shaped afterwards,
  // so the shaping loop vectorises.
  const double steps = out.size() > 1 ? static_cast<double>(out.size() - 1) : 1.0;
  const bool geometric = curve == Curve::exponential && from_hz > 0.0f && to_hz > 0.0f;
  const double step = geometric ? std::pow(static_cast<double>(to_hz) / from_hz, 1.0 / steps)
                                : (static_cast<double>(to_hz) - from_hz) / steps / sample_rate;
  double increment = static_cast<double>(from_hz) / sample_rate;  // cycles per sample
  double phase = 0.0;
  // A phase a hair below 1 rounds to 1.0f; the shapes need it below 1.
  constexpr float kBelowOne = 1.0f - 1.0f / (1 << 24);
  for (float& sample : out) {
    sample = std::min(static_cast<float>(phase), kBelowOne);
    phase += wrap_phase(increment);
    if (phase >= 1.0) phase -= 1.0;
    if (geometric) {
      increment *= step;
    } else {
      increment += step;
    }
  }
  shape_wave(wave, out);
  return out;
}

Samples noise(float seconds, std::uint32_t seed, int sample_rate) {
  Samples out(sample_count(seconds, sample_rate));
  // xorshift32: tiny, fast and the same on every platform; it must never hold 0.
  std::uint32_t state = seed != 0 ? seed : 0x9E3779B9u;
  for (float& sample : out) {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    sample = static_cast<float>(static_cast<double>(state) / 2147483647.5 - 1.0);
  }
  return out;
}

void apply_envelope(Samples& samples, const Envelope& envelope, int sample_rate) {
  const std::size_t total = samples.size();
  const std::size_t release = std::min(sample_count(envelope.release, sample_rate), total);
  const std::size_t attack = std::min(sample_count(envelope.attack, sample_rate), total - release);
  const std::size_t decay =
      std::min(sample_count(envelope.decay, sample_rate), total - release - attack);
  const float sustain = std::clamp(envelope.sustain, 0.0f, 1.0f);
  const std::size_t release_start = total - release;
  // The release starts from wherever the earlier segments left the level, so a clip too short for
  // its decay never jumps.
  float level = attack + decay == 0 ? sustain : 0.0f;
  for (std::size_t i = 0; i < release_start; ++i) {
    if (i < attack) {
      level = static_cast<float>(i + 1) / static_cast<float>(attack);
    } else if (i < attack + decay) {
      const float t = static_cast<float>(i - attack + 1) / static_cast<float>(decay);
      level = 1.0f + (sustain - 1.0f) * t;
    } else {
      level = sustain;
    }
    samples[i] *= level;
  }
  for (std::size_t i = 0; i < release; ++i) {
    samples[release_start + i] *=
        level * static_cast<float>(release - 1 - i) / static_cast<float>(release);
  }
}

void apply_decay(Samples& samples, float half_life, int sample_rate) {
  if (!(half_life > 0.0f) || sample_rate <= 0) return;
  const double per_sample = std::pow(0.5, 1.0 / (static_cast<double>(half_life) * sample_rate));
  double level = 1.0;
  for (float& sample : samples) {
    sample = static_cast<float>(sample * level);
    level *= per_sample;
  }
}

void apply_tremolo(Samples& samples, float hz, float depth, int sample_rate) {
  if (sample_rate <= 0) return;
  const float d = std::clamp(depth, 0.0f, 1.0f);
  const double step = static_cast<double>(hz) / sample_rate;
  Samples wobble(samples.size());
  for (std::size_t i = 0; i < wobble.size(); ++i) {
    wobble[i] = static_cast<float>(wrap_phase(step * static_cast<double>(i)));
  }
  shape_wave(Wave::sine, wobble);
  for (std::size_t i = 0; i < samples.size(); ++i) {
    samples[i] *= 1.0f - d * (0.5f + 0.5f * wobble[i]);
  }
}

void mix(Samples& into, const Samples& source, float at_seconds, float gain, int sample_rate) {
  const std::size_t offset = sample_count(at_seconds, sample_rate);
  if (into.size() < offset + source.size()) into.resize(offset + source.size(), 0.0f);
  for (std::size_t i = 0; i < source.size(); ++i) into[offset + i] += source[i] * gain;
}

void low_pass(Samples& samples, float cutoff_hz, int sample_rate) {
  const float alpha = one_pole_alpha(cutoff_hz, sample_rate);
  float state = 0.0f;
  for (float& sample : samples) {
    state += alpha * (sample - state);
    sample = state;
  }
}

void high_pass(Samples& samples, float cutoff_hz, int sample_rate) {
  if (!(cutoff_hz > 0.0f) || sample_rate <= 0) return;
  const double rc = 1.0 / (kTwoPi * cutoff_hz);
  const float a = static_cast<float>(rc / (rc + 1.0 / sample_rate));
  float previous_in = 0.0f;
  float out = 0.0f;
  for (float& sample : samples) {
    out = a * (out + sample - previous_in);
    previous_in = sample;
    sample = out;
  }
}

void scale(Samples& samples, float gain) {
  for (float& sample : samples) sample *= gain;
}

void normalise(Samples& samples, float peak) {
  float loudest = 0.0f;
  for (float sample : samples) loudest = std::max(loudest, std::abs(sample));
  if (!(loudest > 0.0f) || !std::isfinite(loudest)) return;
  scale(samples, peak / loudest);
}

ClipRef make_clip(std::string name, Samples samples, int sample_rate) {
  for (float& sample : samples) {
    sample = std::isnan(sample) ? 0.0f : std::clamp(sample, -1.0f, 1.0f);
  }
  auto clip = std::make_shared<AudioClip>();
  clip->name = std::move(name);
  clip->sample_rate = sample_rate;
  clip->samples = std::move(samples);
  return clip;
}

}  // namespace eng::synth
