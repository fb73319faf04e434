/*
 * Checks how an audio front end behaves while its real device is opened separately by a callable
 * it is given. Volume and pause set before the device exists are kept and handed over once it
 * opens, while a play waits for it. The tests use null backends as devices and keep raw pointers
 * to them, so they can compare what the front end was told with what the device received. They
 * also cover repeated requests, deferred opening, and openers that throw or return null.
 */
#include "engine/audio/audio_opened_aside.hpp"

#include <gtest/gtest.h>

#include <future>
#include <memory>
#include <stdexcept>
#include <thread>

#include "engine/audio/null_audio_backend.hpp"

namespace eng {
namespace {

// The device opens when the test lets it: what the game asked meanwhile must reach it.
struct HeldOpening {
  std::promise<void> release;
  NullAudioBackend* device = nullptr;

  // Call this once per object, since a promise gives out its future only once. The callable
  // captures this, so the HeldOpening must outlive the audio object, which is why tests declare it
  // first.
  AudioOpenedAside::Open open() {
    return [this, go = release.get_future().share()]() -> std::unique_ptr<AudioBackend> {
      go.wait();
      auto made = std::make_unique<NullAudioBackend>();
      device = made.get();
      return made;
    };
  }
};

TEST(AudioOpenedAside, KeepsVolumeAndPauseUntilTheDeviceIsOpenThenHandsThemOver) {
  HeldOpening opening;
  AudioOpenedAside audio(opening.open());
  audio.start_opening();
  audio.set_master_volume(0.0f);  // a saved mute, applied while the device still opens
  audio.pause_all(true);
  EXPECT_EQ(audio.device_if_open(), nullptr);
  EXPECT_FLOAT_EQ(audio.master_volume(), 0.0f);

  // The release has to come before device(), which waits for the opening to finish and would
  // otherwise block forever.
  opening.release.set_value();
  ASSERT_NE(audio.device(), nullptr);
  EXPECT_FLOAT_EQ(opening.device->master_volume(), 0.0f);
  EXPECT_TRUE(opening.device->paused());

  audio.pause_all(false);
  // A volume above full range is limited: 2.0 reaches the device as 1.0.
  audio.set_master_volume(2.0f);
  EXPECT_FALSE(opening.device->paused());
  EXPECT_FLOAT_EQ(opening.device->master_volume(), 1.0f);
}

TEST(AudioOpenedAside, OpensOnlyWhenAskedOrWhenASoundNeedsTheDevice) {
  for (const bool asked : {true, false}) {
    int opened = 0;
    AudioOpenedAside audio([&opened]() -> std::unique_ptr<AudioBackend> {
      ++opened;
      return std::make_unique<NullAudioBackend>();
    });
    audio.set_master_volume(0.5f);
    audio.pause_all(false);
    EXPECT_EQ(audio.device_if_open(), nullptr);
    EXPECT_EQ(opened, 0) << "nothing opens a device before it is asked for";
    if (asked) {
      audio.start_opening();
      audio.start_opening();
    } else {
      audio.play(AudioClip{"egg", 44100, {0.1f}}, 1.0f, 1.0f);
    }
    ASSERT_NE(audio.device(), nullptr);
    EXPECT_EQ(opened, 1) << (asked ? "asked twice" : "opened by a play");
    EXPECT_FLOAT_EQ(audio.device()->master_volume(), 0.5f);
  }
}

TEST(AudioOpenedAside, APlayWaitsForTheDeviceSoNoSoundIsLost) {
  HeldOpening opening;
  AudioOpenedAside audio(opening.open());
  const AudioClip egg{"egg", 44100, {0.1f}};
  // The play runs on another thread because it blocks until the release below; on this thread it
  // would never return. Either order of play and release must give one play.
  auto playing = std::async(std::launch::async, [&] { audio.play(egg, 1.5f, 0.5f); });
  opening.release.set_value();
  playing.get();
  ASSERT_NE(opening.device, nullptr);
  EXPECT_EQ(opening.device->plays(), 1);
  EXPECT_EQ(opening.device->last_clip(), "egg");
}

TEST(AudioOpenedAside, DeferredItOpensOnTheThreadThatFirstNeedsTheDevice) {
  for (const bool by_play : {false, true}) {
    std::thread::id opened_on;
    NullAudioBackend* device = nullptr;
    AudioOpenedAside audio(
        [&]() -> std::unique_ptr<AudioBackend> {
          opened_on = std::this_thread::get_id();
          auto made = std::make_unique<NullAudioBackend>();
          device = made.get();
          return made;
        },
        std::launch::deferred);
    // With the deferred policy this starts no thread; the opener runs inside the first play() or
    // device() call, on the caller's thread.
    audio.start_opening();
    audio.set_master_volume(0.25f);
    audio.pause_all(true);
    EXPECT_EQ(audio.device_if_open(), nullptr) << "asking does not open it";
    EXPECT_EQ(device, nullptr);

    if (by_play) {
      audio.play(AudioClip{"egg", 44100, {0.1f}}, 1.0f, 1.0f);
    } else {
      audio.device();
    }
    ASSERT_NE(device, nullptr);
    EXPECT_EQ(opened_on, std::this_thread::get_id());
    EXPECT_EQ(device->plays(), by_play ? 1 : 0) << "no sound is lost";
    EXPECT_FLOAT_EQ(device->master_volume(), 0.25f);
    EXPECT_TRUE(device->paused());
  }
}

TEST(AudioOpenedAside, NoDeviceOrAFailedOpeningPlaysNothing) {
  for (const bool throws : {false, true}) {
    AudioOpenedAside audio([throws]() -> std::unique_ptr<AudioBackend> {
      if (throws) throw std::runtime_error("no sound server");
      return nullptr;
    });
    const AudioClip egg{"egg", 44100, {0.1f}};
    // A throwing opener must not let its exception escape from here, or the test would fail.
    audio.play(egg, 1.0f, 1.0f);
    audio.set_master_volume(0.5f);
    EXPECT_EQ(audio.device(), nullptr) << (throws ? "throwing opener" : "no device");
    EXPECT_FLOAT_EQ(audio.master_volume(), 0.5f);
  }
}

}  // namespace
}  // namespace eng
