/*
 * Checks the audio backend that makes no sound but keeps a record of what it was asked to play,
 * along with the clamps and the clip length sum that need no device. Calls go in through the
 * AudioBackend interface and are read back through the concrete type. Play requests are recorded
 * raw, while master volume is clamped as it is set.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/audio/null_audio_backend.hpp"

namespace eng {
namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

TEST(NullAudioBackend, CountsEveryPlayAndRemembersTheLastAsAsked) {
  NullAudioBackend null_backend;
  AudioBackend& backend = null_backend;
  AudioClip egg{"egg", 44100, {0.1f, 0.2f}};
  AudioClip win{"win", 22050, {}};

  EXPECT_EQ(null_backend.plays(), 0);
  backend.play(egg, 1.0f, 1.0f);
  backend.play(win, 1.7f, 0.25f);
  EXPECT_EQ(null_backend.plays(), 2);
  EXPECT_EQ(null_backend.last_clip(), "win");
  EXPECT_FLOAT_EQ(null_backend.last_pitch(), 1.7f);
  EXPECT_FLOAT_EQ(null_backend.last_gain(), 0.25f);

  // Muted or paused, the request still counts: the count is what the game asked for.
  backend.set_master_volume(0.0f);
  backend.pause_all(true);
  EXPECT_TRUE(null_backend.paused());
  // Pitch -3 must be read back unclamped, which shows that the record holds the request itself.
  backend.play(egg, -3.0f, 5.0f);
  EXPECT_EQ(null_backend.plays(), 3);
  EXPECT_FLOAT_EQ(null_backend.last_pitch(), -3.0f);
  backend.pause_all(false);
  EXPECT_FALSE(null_backend.paused());
}

TEST(NullAudioBackend, KeepsMasterVolumeWithinRange) {
  NullAudioBackend backend;
  EXPECT_FLOAT_EQ(backend.master_volume(), 1.0f);
  const struct {
    float set, expected;
  } cases[] = {{0.3f, 0.3f}, {0.0f, 0.0f}, {1.0f, 1.0f}, {-0.5f, 0.0f},
               {2.0f, 1.0f}, {kInf, 1.0f}, {kNaN, 0.0f}};
  // NaN compares false with everything, so a plain min/max clamp could let it through; here it
  // must end as silence, 0.
  for (const auto& c : cases) {
    backend.set_master_volume(c.set);
    EXPECT_FLOAT_EQ(backend.master_volume(), c.expected) << "set " << c.set;
  }
}

TEST(AudioRange, PitchAndGainGuards) {
  const struct {
    float in, pitch, gain;
  } cases[] = {{1.0f, 1.0f, 1.0f},       {0.5f, 0.5f, 0.5f},        {0.0f, kMinPitch, 0.0f},
               {-2.0f, kMinPitch, 0.0f}, {100.0f, kMaxPitch, 1.0f}, {kInf, kMaxPitch, 1.0f},
               {-kInf, kMinPitch, 0.0f}, {kNaN, 1.0f, 0.0f}};
  // NaN splits the two guards: pitch falls back to 1, normal speed, but gain falls to 0.
  for (const auto& c : cases) {
    EXPECT_FLOAT_EQ(clamp_pitch(c.in), c.pitch) << c.in;
    EXPECT_FLOAT_EQ(clamp_unit(c.in), c.gain) << c.in;
  }
  EXPECT_GT(kMinPitch, 0.0f);
}

TEST(AudioClip, DurationFollowsSampleRate) {
  EXPECT_FLOAT_EQ((AudioClip{"a", 44100, std::vector<float>(22050)}.duration_seconds()), 0.5f);
  EXPECT_FLOAT_EQ((AudioClip{"b", 8000, std::vector<float>(8000)}.duration_seconds()), 1.0f);
  // Length is samples over rate, so 22050 at 44100 give 0.5 s; a rate of 0 must give 0 instead of
  // dividing by zero.
  EXPECT_FLOAT_EQ((AudioClip{"c", 0, std::vector<float>(10)}.duration_seconds()), 0.0f);
  EXPECT_FLOAT_EQ(AudioClip{}.duration_seconds(), 0.0f);
}

}  // namespace
}  // namespace eng
