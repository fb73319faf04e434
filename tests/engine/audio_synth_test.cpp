/*
 * Checks the generators, shapers and filters for synthesised sound by measuring their output
 * instead of comparing it with stored waveforms. Zero crossings stand in for frequency, RMS for
 * loudness and the mean for offset, while a signal of all ones makes an envelope or decay directly
 * readable. Zero, negative, NaN and infinite inputs must still give samples from -1 to 1.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numeric>

#include "engine/audio/synth.hpp"

namespace eng::synth {
namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// Sign changes between two times: twice the frequency over the window for any of our waves.
int crossings(const Samples& s, float from_seconds, float to_seconds, int rate = kSampleRate) {
  const std::size_t begin = sample_count(from_seconds, rate);
  const std::size_t end = std::min(s.size(), sample_count(to_seconds, rate));
  int count = 0;
  // Each sign flip adds 1. Zero counts as positive, so a wave that lands exactly on zero is not
  // counted twice, and starting at begin + 1 keeps the look back inside the window.
  for (std::size_t i = begin + 1; i < end; ++i) count += (s[i - 1] < 0.0f) != (s[i] < 0.0f);
  return count;
}

float rms(const Samples& s) {
  double sum = 0.0;
  for (float x : s) sum += static_cast<double>(x) * x;
  return s.empty() ? 0.0f : static_cast<float>(std::sqrt(sum / s.size()));
}

// Needs at least one sample, as an empty clip would divide zero by zero. The 0.0 start value makes
// the sum run in double.
float mean(const Samples& s) {
  return static_cast<float>(std::accumulate(s.begin(), s.end(), 0.0) / s.size());
}

// ASSERT stops at the first bad sample but leaves only this helper; the calling test carries on.
void expect_in_range(const Samples& s) {
  for (std::size_t i = 0; i < s.size(); ++i) {
    ASSERT_FALSE(std::isnan(s[i])) << "at " << i;
    ASSERT_LE(std::abs(s[i]), 1.0f) << "at " << i;
  }
}

TEST(Synth, LengthsFollowDurationAndRate) {
  const struct {
    float seconds;
    int rate;
    std::size_t expected;
  } cases[] = {{0.25f, 44100, 11025}, {1.0f, 8000, 8000}, {0.0f, 44100, 0},
               {-1.0f, 44100, 0},     {kNaN, 44100, 0},   {0.5f, 0, 0}};
  for (const auto& c : cases) {
    EXPECT_EQ(sample_count(c.seconds, c.rate), c.expected) << c.seconds << " s at " << c.rate;
    EXPECT_EQ(tone(Wave::square, 440.0f, c.seconds, c.rate).size(), c.expected);
    EXPECT_EQ(sweep(Wave::sine, 100.0f, 900.0f, c.seconds, Curve::linear, c.rate).size(),
              c.expected);
    EXPECT_EQ(noise(c.seconds, 7, c.rate).size(), c.expected);
  }
}

TEST(Synth, NoteNumbersAreEqualTempered) {
  EXPECT_FLOAT_EQ(note_hz(69), 440.0f);
  EXPECT_FLOAT_EQ(note_hz(81), 880.0f);
  EXPECT_FLOAT_EQ(note_hz(57), 220.0f);
  // Twelve notes make an octave and double the frequency, with 69 at 440 Hz: note 60 is 440 *
  // 2^(-9/12), about 261.63.
  EXPECT_NEAR(note_hz(60), 261.63f, 0.01f);
}

TEST(Synth, EveryWaveHasItsPitchFullSwingAndNoOffset) {
  for (Wave wave : {Wave::sine, Wave::square, Wave::triangle, Wave::saw}) {
    SCOPED_TRACE(static_cast<int>(wave));
    const Samples s = tone(wave, 440.0f, 1.0f);
    expect_in_range(s);
    // A wave crosses zero twice a cycle, so 440 Hz for one second gives 880; the margin covers
    // crossings at the ends.
    EXPECT_NEAR(crossings(s, 0.0f, 1.0f), 880, 4);
    float peak = 0.0f;
    for (float x : s) peak = std::max(peak, std::abs(x));
    EXPECT_GT(peak, 0.95f);
    EXPECT_NEAR(mean(s), 0.0f, 0.02f);
  }
}

TEST(Synth, SweepsMoveThePitchAlongTheirCurve) {
  // Crossings over a window are twice the integral of the frequency there.
  const Samples exp_sweep = sweep(Wave::sine, 200.0f, 800.0f, 1.0f, Curve::exponential);
  const Samples lin_sweep = sweep(Wave::sine, 200.0f, 800.0f, 1.0f, Curve::linear);
  expect_in_range(exp_sweep);
  EXPECT_NEAR(crossings(exp_sweep, 0.0f, 0.1f), 43, 3);
  // The exponential sweep passes its middle at the geometric mean, 400 Hz, giving 2 * 400 * 0.1 =
  // 80 crossings. The linear one passes at 500 Hz, giving 100, which is what tells the curves
  // apart.
  EXPECT_NEAR(crossings(exp_sweep, 0.45f, 0.55f), 80, 3);
  EXPECT_NEAR(crossings(exp_sweep, 0.9f, 1.0f), 149, 4);
  EXPECT_NEAR(crossings(lin_sweep, 0.45f, 0.55f), 100, 3);
  EXPECT_NEAR(crossings(lin_sweep, 0.9f, 1.0f), 154, 4);
  // Downward too.
  const Samples down = sweep(Wave::square, 800.0f, 200.0f, 1.0f);
  // The factor holds for either curve: about 149 crossings against 43 if exponential, 154 against
  // 46 if linear.
  EXPECT_GT(crossings(down, 0.0f, 0.1f), 3 * crossings(down, 0.9f, 1.0f));
}

TEST(Synth, OddFrequenciesStayInRange) {
  const float odd[] = {
      0.0f, -440.0f, 30000.0f, 1e30f, -1e30f, kNaN, std::numeric_limits<float>::infinity()};
  for (float hz : odd) {
    SCOPED_TRACE(hz);
    for (Wave wave : {Wave::sine, Wave::square, Wave::triangle, Wave::saw}) {
      const Samples steady = tone(wave, hz, 0.01f);
      EXPECT_EQ(steady.size(), sample_count(0.01f));
      expect_in_range(steady);
      expect_in_range(sweep(wave, hz, 440.0f, 0.01f, Curve::linear));
      expect_in_range(sweep(wave, 440.0f, hz, 0.01f, Curve::exponential));
    }
    Samples s = tone(Wave::sine, 440.0f, 0.01f);
    // The same odd values serve as the tremolo rate, on a tone that is itself ordinary.
    apply_tremolo(s, hz, 0.5f);
    expect_in_range(s);
  }
}

TEST(Synth, NoiseIsSeededUniformAndCentred) {
  const Samples a = noise(1.0f, 42);
  EXPECT_EQ(a, noise(1.0f, 42));
  EXPECT_NE(a, noise(1.0f, 43));
  expect_in_range(a);
  EXPECT_NEAR(mean(a), 0.0f, 0.02f);
  // Values spread evenly over -1 to 1 have an RMS of 1/sqrt(3), about 0.577; a narrower or
  // lopsided spread would miss it.
  EXPECT_NEAR(rms(a), 1.0f / std::sqrt(3.0f), 0.02f);
  const Samples zero_seed = noise(0.1f, 0);
  EXPECT_GT(rms(zero_seed), 0.4f) << "seed 0 must not stall the generator";
}

TEST(Synth, EnvelopeShapesAttackDecaySustainRelease) {
  Samples s(sample_count(1.0f), 1.0f);
  apply_envelope(s, Envelope{0.1f, 0.1f, 0.5f, 0.2f});
  // Reads the last sample before the given time. The signal is all ones, so the sample is the
  // envelope's gain.
  const auto at = [&](float seconds) { return s[sample_count(seconds) - 1]; };
  EXPECT_LT(s.front(), 0.01f);
  EXPECT_NEAR(at(0.05f), 0.5f, 0.01f);
  EXPECT_NEAR(at(0.1f), 1.0f, 0.01f);
  // Halfway through the decay from 1 to 0.5 the gain is 0.75. The release takes the last 0.2 s, so
  // at 0.9 s it is halfway from 0.5 to 0, at 0.25.
  EXPECT_NEAR(at(0.15f), 0.75f, 0.01f);
  EXPECT_NEAR(at(0.5f), 0.5f, 0.001f);
  EXPECT_NEAR(at(0.9f), 0.25f, 0.01f);
  EXPECT_EQ(s.back(), 0.0f);
}

TEST(Synth, EnvelopeTooLongForItsClipNeverJumps) {
  const struct {
    float clip_seconds;
    Envelope envelope;
  } cases[] = {{0.25f, {0.1f, 0.1f, 0.5f, 0.2f}},
               {0.05f, {0.1f, 0.1f, 0.5f, 0.2f}},
               {0.15f, {0.1f, 0.1f, 0.3f, 0.0f}},
               {0.01f, {0.0f, 0.0f, 1.0f, 0.0f}}};
  // The first clip lasts 0.25 s, but its attack, decay and release ask for 0.4 s. The stages must
  // be cut to fit without a sudden step between neighbouring samples, which would be heard as a
  // click.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.clip_seconds);
    Samples s(sample_count(c.clip_seconds), 1.0f);
    apply_envelope(s, c.envelope);
    float step = 0.0f;
    for (std::size_t i = 1; i < s.size(); ++i) step = std::max(step, std::abs(s[i] - s[i - 1]));
    EXPECT_LT(step, 0.01f);
    expect_in_range(s);
  }
}

TEST(Synth, DecayHalvesEveryHalfLife) {
  Samples s(sample_count(0.5f), 1.0f);
  apply_decay(s, 0.1f);
  EXPECT_NEAR(s[sample_count(0.1f)], 0.5f, 0.001f);
  EXPECT_NEAR(s[sample_count(0.2f)], 0.25f, 0.001f);
  Samples untouched(10, 0.5f);
  // A half-life of zero or NaN has no usable rate of decay, so the samples must stay exactly as
  // they were.
  apply_decay(untouched, 0.0f);
  apply_decay(untouched, kNaN);
  EXPECT_EQ(untouched, Samples(10, 0.5f));
}

TEST(Synth, MixAddsAtAnOffsetAndGrows) {
  Samples into{1.0f, 1.0f};
  // The offset of 1 s becomes index 1 and the gain doubles 0.5 to 1. Index 1 becomes 1 + 1 = 2,
  // and the two samples past the end are added to silence.
  mix(into, Samples{0.5f, 0.5f, 0.5f}, 1.0f, 2.0f, 1);  // rate 1: one sample per second
  EXPECT_EQ(into, (Samples{1.0f, 2.0f, 1.0f, 1.0f}));
  Samples empty;
  mix(empty, Samples{0.25f}, 0.0f);
  EXPECT_EQ(empty, Samples{0.25f});
}

TEST(Synth, FiltersKeepTheirBandAndCutTheOther) {
  const auto after = [](float hz, void (*filter)(Samples&, float, int), float cutoff) {
    Samples s = tone(Wave::sine, hz, 0.5f);
    const float before = rms(s);
    filter(s, cutoff, kSampleRate);
    expect_in_range(s);
    // The share of loudness that survives: near 1 the tone passed, near 0 it was cut.
    return rms(s) / before;
  };
  EXPECT_GT(after(100.0f, low_pass, 500.0f), 0.9f);
  EXPECT_LT(after(8000.0f, low_pass, 500.0f), 0.1f);
  EXPECT_LT(after(100.0f, high_pass, 2000.0f), 0.1f);
  EXPECT_GT(after(8000.0f, high_pass, 2000.0f), 0.8f);
}

TEST(Synth, NormaliseReachesThePeakAndLeavesSilence) {
  Samples s{0.1f, -0.2f, 0.05f};
  // The largest magnitude is 0.2, so everything is scaled by 0.8 / 0.2 = 4 and signs are kept.
  normalise(s, 0.8f);
  EXPECT_FLOAT_EQ(s[1], -0.8f);
  EXPECT_FLOAT_EQ(s[0], 0.4f);
  Samples silent(100, 0.0f);
  // Silence has a peak of 0, and scaling by target over peak would turn it into NaN.
  normalise(silent);
  EXPECT_EQ(silent, Samples(100, 0.0f));
}

TEST(Synth, MadeClipsHoldOnlyValidSamples) {
  const ClipRef clip = make_clip("odd", Samples{2.0f, -3.0f, kNaN, 0.5f}, 22050);
  EXPECT_EQ(clip->name, "odd");
  EXPECT_EQ(clip->sample_rate, 22050);
  // Values out of range are clamped to the nearest limit, NaN becomes silence, and 0.5 passes
  // unchanged.
  EXPECT_EQ(clip->samples, (Samples{1.0f, -1.0f, 0.0f, 0.5f}));
}

}  // namespace
}  // namespace eng::synth
