#pragma once

#include <functional>
#include <future>
#include <memory>

#include "engine/audio/audio_backend.hpp"

namespace eng {

// A sound device that opens on a thread of its own: opening one takes as long as opening a
// window, and the game need not wait for it to start. The opening begins when asked (a window asks
// once its first frame is up, so that the opening's work does not slow the window's) or when a
// sound first needs the device. Until the device is open the volume and the pause are kept and
// handed over once it is; a play waits for it, so no sound is lost. A device that could not be
// opened plays nothing. A program without threads (the browser's) opens it deferred: on its one
// thread, when the device is first needed (`device()` or a play).
class AudioOpenedAside final : public AudioBackend {
 public:
  using Open = std::function<std::unique_ptr<AudioBackend>()>;
  explicit AudioOpenedAside(Open open, std::launch how = std::launch::async);
  // Starts opening the device on its thread; once.
  void start_opening();
  AudioOpenedAside(const AudioOpenedAside&) = delete;
  AudioOpenedAside& operator=(const AudioOpenedAside&) = delete;

  void play(const AudioClip& clip, float pitch, float gain) override;
  void set_master_volume(float volume) override;
  float master_volume() const override { return m_volume; }
  void pause_all(bool paused) override;

  // The device once open, without waiting: nullptr until it is open or when it could not be.
  AudioBackend* device_if_open();
  // Waits for the device (nullptr when it could not be opened).
  AudioBackend* device();

 private:
  AudioBackend* take_device();

  Open m_open;
  std::launch m_how;
  std::future<std::unique_ptr<AudioBackend>> m_opening;
  std::unique_ptr<AudioBackend> m_device;
  bool m_opened = false;
  float m_volume = 1.0f;
  bool m_paused = false;
};

}  // namespace eng
