#pragma once

#include <AL/al.h>
#include <AL/alc.h>

#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/audio/audio_backend.hpp"
#include "engine/audio/openal_library.hpp"

namespace eng {

// Sound through OpenAL Soft: a small pool of sources so clips overlap, one buffer per clip uploaded
// on first play, pitch and gain per source and the master volume on the listener.
class OpenALBackend final : public AudioBackend {
  struct Key {
    explicit Key() = default;
  };

 public:
  static constexpr int kVoices = 16;
  // Beyond this many clips the least recently played buffer is dropped, so clips made afresh on
  // every scene load do not pile up on the device.
  static constexpr std::size_t kMaxCachedClips = 32;

  // nullptr and one line on `warnings` when the library, a device or a context cannot be had;
  // never throws.
  // device_name nullptr opens the default device.
  static std::unique_ptr<OpenALBackend> create(std::ostream& warnings,
                                               const char* device_name = nullptr);

  struct DeviceCloser {
    const OpenALLibrary* al = nullptr;
    void operator()(ALCdevice* device) const;
  };
  struct ContextDestroyer {
    const OpenALLibrary* al = nullptr;
    void operator()(ALCcontext* context) const;
  };
  using DevicePtr = std::unique_ptr<ALCdevice, DeviceCloser>;
  using ContextPtr = std::unique_ptr<ALCcontext, ContextDestroyer>;

  OpenALBackend(Key, std::unique_ptr<OpenALLibrary> al, DevicePtr device, ContextPtr context,
                const std::vector<ALuint>& sources);
  ~OpenALBackend() override;
  OpenALBackend(const OpenALBackend&) = delete;
  OpenALBackend& operator=(const OpenALBackend&) = delete;

  void play(const AudioClip& clip, float pitch, float gain) override;
  void set_master_volume(float volume) override;
  float master_volume() const override { return m_master_volume; }
  void pause_all(bool paused) override;

  int voice_count() const { return static_cast<int>(m_voices.size()); }
  int playing_voices() const;  // sources sounding right now
  std::size_t cached_clip_count() const { return m_buffers.size(); }
  int uploads() const { return m_uploads; }  // clips converted and sent to the device so far

 private:
  struct Voice {
    ALuint source = 0;
    ALuint buffer = 0;
    std::uint64_t started = 0;  // play order, to steal the oldest when all are busy
    bool held = false;          // paused by pause_all, to resume only what we paused
  };
  // The clip's address alone could be reused by a later clip: the data pointer, length and rate
  // tell a stale entry from a live one. Clips never change their samples once made.
  struct CachedBuffer {
    ALuint buffer = 0;
    const float* data = nullptr;
    std::size_t size = 0;
    int sample_rate = 0;
    std::uint64_t last_played = 0;
  };

  bool make_current() const;
  ALuint buffer_for(const AudioClip& clip);
  void release_buffer(ALuint buffer);
  void evict_least_recent();
  Voice& pick_voice();

  std::unique_ptr<OpenALLibrary> m_al;  // first: the device and context close through it
  DevicePtr m_device;
  ContextPtr m_context;  // after m_device: destroyed first
  std::vector<Voice> m_voices;
  std::unordered_map<const AudioClip*, CachedBuffer> m_buffers;
  std::uint64_t m_plays_started = 0;
  int m_uploads = 0;
  float m_master_volume = 1.0f;
  bool m_paused = false;
};

}  // namespace eng
