/*
 * Drives the OpenAL backend through voice reuse, buffer caching, value clamping, pausing and
 * reopening. The fixture opens a new backend for each of its tests and skips the test when no
 * device opens. Tests play synthesised clips, then check the backend's own counts of voices,
 * uploads and cached clips beside OpenAL's error state, which must stay clear.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "engine/audio/openal_backend.hpp"
#include "engine/audio/synth.hpp"

namespace eng {
namespace {

// Machines without a sound card still get a device from OpenAL Soft's silent driver. Whether or not
// one opens, these tests must pass: without a device they check only the failure path.
class OpenALBackendTest : public ::testing::Test {
 protected:
  // The last argument, 0, keeps a driver already chosen in the environment. This has to run before
  // the first device opens, because OpenAL Soft reads the variable when it starts up.
  static void SetUpTestSuite() { setenv("ALSOFT_DRIVERS", "null", 0); }

  void SetUp() override {
    m_backend = OpenALBackend::create(m_warnings);
    if (!m_backend) {
      EXPECT_EQ(count_lines(m_warnings.str()), 1) << m_warnings.str();
      GTEST_SKIP() << "no OpenAL device here: " << m_warnings.str();
    }
    EXPECT_TRUE(m_warnings.str().empty()) << m_warnings.str();
    // alGetError also clears the error it returns, so a later check in the test body reports only
    // what that body caused.
    ASSERT_EQ(alGetError(), AL_NO_ERROR);
  }

  static int count_lines(const std::string& text) {
    int lines = 0;
    for (char c : text) lines += c == '\n';
    return lines;
  }

  static AudioClip beep(const char* name, float seconds) {
    return AudioClip{name, synth::kSampleRate,
                     synth::tone(synth::Wave::sine, 440.0f, seconds, synth::kSampleRate)};
  }

  // Declared before the backend and so destroyed after it: the stream handed to create outlives
  // the object that was given it.
  std::ostringstream m_warnings;
  std::unique_ptr<OpenALBackend> m_backend;
};

TEST(OpenALBackendCreate, UnknownDeviceGivesNullAndOneWarningLine) {
  // This test does not use the fixture, so the fixture's suite setup may not have run and the
  // driver is chosen again here.
  setenv("ALSOFT_DRIVERS", "null", 0);
  std::ostringstream warnings;
  auto backend = OpenALBackend::create(warnings, "Nestward test: no such device");
  EXPECT_EQ(backend, nullptr);
  const std::string text = warnings.str();
  ASSERT_FALSE(text.empty());
  // The first newline being the last character means one complete line and nothing after it.
  EXPECT_EQ(text.find('\n'), text.size() - 1) << text;
}

TEST_F(OpenALBackendTest, OverlappingPlaysBeyondThePoolReuseOneBuffer) {
  EXPECT_GT(m_backend->voice_count(), 0);
  EXPECT_LE(m_backend->voice_count(), OpenALBackend::kVoices);
  // Five seconds outlasts the plays below, so no voice falls silent by itself and the counts stay
  // exact.
  const AudioClip long_clip = beep("long", 5.0f);
  const AudioClip other = beep("other", 0.1f);
  m_backend->play(long_clip, 1.0f, 0.5f);
  m_backend->play(long_clip, 1.0f, 0.5f);
  EXPECT_EQ(m_backend->playing_voices(), 2) << "a second play overlaps the first";
  // More plays than sources while all are still sounding: the oldest are taken over.
  for (int i = 0; i < OpenALBackend::kVoices + 5; ++i) m_backend->play(long_clip, 1.0f, 0.5f);
  EXPECT_EQ(m_backend->playing_voices(), m_backend->voice_count());
  // Voices are counted per play but buffers per clip, so every overlapping play of this clip
  // shares one buffer.
  EXPECT_EQ(m_backend->cached_clip_count(), 1u);
  m_backend->play(other, 1.0f, 0.5f);
  EXPECT_EQ(m_backend->cached_clip_count(), 2u);
  EXPECT_EQ(alGetError(), AL_NO_ERROR);
}

TEST_F(OpenALBackendTest, AnyPitchAndGainReachOpenALAsValidValues) {
  const AudioClip clip = beep("beep", 0.05f);
  const float odd[] = {0.0f,
                       -1.0f,
                       1e-9f,
                       100.0f,
                       std::numeric_limits<float>::quiet_NaN(),
                       std::numeric_limits<float>::infinity(),
                       2.0f};
  // Each value goes in once as pitch and once as gain with the other held at 1, so a failure names
  // the argument at fault. Unclamped, a negative gain alone would raise AL_INVALID_VALUE.
  for (float value : odd) {
    m_backend->play(clip, value, 1.0f);
    EXPECT_EQ(alGetError(), AL_NO_ERROR) << "pitch " << value;
    m_backend->play(clip, 1.0f, value);
    EXPECT_EQ(alGetError(), AL_NO_ERROR) << "gain " << value;
  }
}

TEST_F(OpenALBackendTest, MasterVolumeIsTheListenerGain) {
  const struct {
    float set, expected;
  } cases[] = {{0.25f, 0.25f}, {3.0f, 1.0f}, {-1.0f, 0.0f}, {0.8f, 0.8f}};
  for (const auto& c : cases) {
    m_backend->set_master_volume(c.set);
    EXPECT_FLOAT_EQ(m_backend->master_volume(), c.expected);
    // Starts at a value no case expects, so a read that fails to write it cannot pass.
    ALfloat listener = -1.0f;
    alGetListenerf(AL_GAIN, &listener);
    EXPECT_FLOAT_EQ(listener, c.expected) << "set " << c.set;
  }
  m_backend->play(beep("quiet", 0.05f), 1.0f, 1.0f);
  EXPECT_EQ(alGetError(), AL_NO_ERROR);
}

TEST_F(OpenALBackendTest, ClipsThatChangeOrHoldNothingAreHandled) {
  AudioClip clip = beep("changing", 0.5f);
  m_backend->play(clip, 1.0f, 1.0f);
  m_backend->play(clip, 1.0f, 1.0f);
  EXPECT_EQ(m_backend->uploads(), 1);
  // Same object, new samples while its old buffer is still playing: the buffer is replaced.
  clip.samples = synth::tone(synth::Wave::square, 220.0f, 0.7f);
  m_backend->play(clip, 1.0f, 1.0f);
  // Uploads rise to 2 while the cache stays at one entry, so the old buffer is replaced and not
  // kept beside the new one. OpenAL refuses to delete a buffer still attached to a source, so the
  // playing voice must let go of it first.
  EXPECT_EQ(m_backend->uploads(), 2);
  EXPECT_EQ(m_backend->cached_clip_count(), 1u);
  EXPECT_EQ(alGetError(), AL_NO_ERROR);

  // A clip with no samples or no rate must be dropped before it reaches the cache, leaving both
  // the count and the error state as they were.
  const AudioClip empty{"empty", 44100, {}};
  const AudioClip no_rate{"no_rate", 0, {0.5f, -0.5f}};
  m_backend->play(empty, 1.0f, 1.0f);
  m_backend->play(no_rate, 1.0f, 1.0f);
  EXPECT_EQ(m_backend->cached_clip_count(), 1u);
  EXPECT_EQ(alGetError(), AL_NO_ERROR);
}

TEST_F(OpenALBackendTest, CacheDropsTheLeastRecentlyPlayedClip) {
  // All clips are built before the first play, so the vector cannot move them to new addresses
  // between plays.
  std::vector<AudioClip> clips;
  for (std::size_t i = 0; i < OpenALBackend::kMaxCachedClips + 4; ++i) {
    clips.push_back(AudioClip{"c" + std::to_string(i), synth::kSampleRate,
                              synth::tone(synth::Wave::sine, 200.0f + 10.0f * i, 0.02f)});
  }
  m_backend->play(clips[0], 1.0f, 1.0f);
  for (std::size_t i = 1; i < clips.size(); ++i) {
    m_backend->play(clips[i], 1.0f, 1.0f);
    m_backend->play(clips[0], 1.0f, 1.0f);  // kept warm, so never the one dropped
  }
  // With a limit of N there are N + 4 clips. Clip 0 stays by being replayed and the last N - 1
  // stay by being recent, so clips 1 to 4 are the ones dropped.
  EXPECT_EQ(m_backend->cached_clip_count(), OpenALBackend::kMaxCachedClips);
  // One upload per clip also proves that clip 0 was never dropped, since sending it again would
  // raise the count.
  EXPECT_EQ(m_backend->uploads(), static_cast<int>(clips.size()));
  m_backend->play(clips.back(), 1.0f, 1.0f);
  EXPECT_EQ(m_backend->uploads(), static_cast<int>(clips.size()));
  m_backend->play(clips[1], 1.0f, 1.0f);  // dropped long ago: sent again
  EXPECT_EQ(m_backend->uploads(), static_cast<int>(clips.size()) + 1);
  EXPECT_EQ(alGetError(), AL_NO_ERROR);
}

TEST_F(OpenALBackendTest, PausedBackendDropsNewPlaysAndResumes) {
  const AudioClip first = beep("first", 5.0f);
  const AudioClip during = beep("during", 5.0f);
  m_backend->play(first, 1.0f, 1.0f);
  ASSERT_EQ(m_backend->playing_voices(), 1);
  m_backend->pause_all(true);
  // Pausing twice must equal pausing once: the single unpause below has to be enough to resume.
  m_backend->pause_all(true);
  EXPECT_EQ(m_backend->playing_voices(), 0);
  m_backend->play(during, 1.0f, 1.0f);
  EXPECT_EQ(m_backend->playing_voices(), 0) << "a play while paused must not start";
  // The refused play does not upload its clip either; the cache grows to 2 only when it is played
  // again after resuming.
  EXPECT_EQ(m_backend->cached_clip_count(), 1u);
  m_backend->pause_all(false);
  EXPECT_EQ(m_backend->playing_voices(), 1) << "what was held plays on";
  m_backend->play(during, 1.0f, 1.0f);
  EXPECT_EQ(m_backend->playing_voices(), 2);
  EXPECT_EQ(m_backend->cached_clip_count(), 2u);
  EXPECT_EQ(alGetError(), AL_NO_ERROR);
}

TEST_F(OpenALBackendTest, ReopensAfterClosingWhilePlaying) {
  m_backend->play(beep("ringing", 1.0f), 1.0f, 1.0f);
  // Closes the device while a voice is still sounding. The next create must then set up a current
  // context of its own, which the listener gain read below depends on.
  m_backend.reset();
  std::ostringstream warnings;
  auto again = OpenALBackend::create(warnings);
  ASSERT_NE(again, nullptr) << warnings.str();
  again->set_master_volume(0.5f);
  ALfloat listener = -1.0f;
  alGetListenerf(AL_GAIN, &listener);
  EXPECT_FLOAT_EQ(listener, 0.5f);
  again->play(beep("again", 0.05f), 1.0f, 1.0f);
  EXPECT_EQ(alGetError(), AL_NO_ERROR);
}

}  // namespace
}  // namespace eng
