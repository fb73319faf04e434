#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.hpp"

// Building blocks for making clips in code: oscillators, sweeps, envelopes, mixing and filters.
// Everything is deterministic; noise takes its seed from the caller.
namespace eng::synth {

using Samples = std::vector<float>;

inline constexpr int kSampleRate = 44100;

enum class Wave { sine, square, triangle, saw };
enum class Curve { linear, exponential };  // how a sweep moves between its two frequencies

// Whole samples in `seconds`; 0 for zero, negative or NaN durations.
std::size_t sample_count(float seconds, int sample_rate = kSampleRate);

// Equal-tempered frequency of a MIDI note number (69 = A4 = 440 Hz).
float note_hz(float midi_note);

// A steady tone at amplitude 1.
Samples tone(Wave wave, float hz, float seconds, int sample_rate = kSampleRate);

// A tone gliding from from_hz to to_hz over its length. The phase is accumulated, so the pitch at
// each moment is the one the curve gives, with no jumps.
Samples sweep(Wave wave, float from_hz, float to_hz, float seconds,
              Curve curve = Curve::exponential, int sample_rate = kSampleRate);

// Uniform white noise in -1..1; the same seed gives the same samples.
Samples noise(float seconds, std::uint32_t seed, int sample_rate = kSampleRate);

// Attack to 1, decay to the sustain level, hold, and release to 0 over the last `release` seconds.
// Segments that do not fit are shortened in that order of priority: release, attack, decay.
struct Envelope {
  float attack = 0.005f;
  float decay = 0.05f;
  float sustain = 0.7f;  // level, 0..1
  float release = 0.05f;
};
void apply_envelope(Samples& samples, const Envelope& envelope, int sample_rate = kSampleRate);

// Exponential fade: the level halves every `half_life` seconds. Gives bells and plucks their ring.
void apply_decay(Samples& samples, float half_life, int sample_rate = kSampleRate);

// Sinusoidal vibrato-like amplitude wobble: level = 1 - depth * (0.5 + 0.5 sin(2 pi hz t)).
void apply_tremolo(Samples& samples, float hz, float depth, int sample_rate = kSampleRate);

// Adds `source * gain` into `into` starting at `at_seconds`, growing `into` as needed.
void mix(Samples& into, const Samples& source, float at_seconds = 0.0f, float gain = 1.0f,
         int sample_rate = kSampleRate);

// One-pole filters: gentle 6 dB/octave slopes, enough to warm a square or thin out a thud. Run one
// twice for a steeper slope. A cutoff of 0 or below passes nothing through the low-pass and
// everything through the high-pass.
void low_pass(Samples& samples, float cutoff_hz, int sample_rate = kSampleRate);
void high_pass(Samples& samples, float cutoff_hz, int sample_rate = kSampleRate);

void scale(Samples& samples, float gain);

// Scales so the loudest sample reaches `peak`; silence stays silence.
void normalise(Samples& samples, float peak = 0.9f);

// A finished clip; samples are clamped to -1..1 and NaN becomes silence, so a clip always holds
// what the backends expect.
ClipRef make_clip(std::string name, Samples samples, int sample_rate = kSampleRate);

}  // namespace eng::synth
