#pragma once

#include <AL/al.h>
#include <AL/alc.h>

#include <iosfwd>
#include <memory>

#include "engine/base/late_library.hpp"

namespace eng {

// OpenAL, opened by the sound backend when it opens its device (a window does that on a thread
// of its own, while the window opens); the calls the backend makes go through here. Without the
// library the game plays silent, as it does without a device.
class OpenALLibrary {
 public:
  // nullptr, with one line on `warnings`, when the library cannot be opened or lacks a function.
  static std::unique_ptr<OpenALLibrary> open(std::ostream& warnings);
  // Looks the functions up in `library` (see open_late_library).
  explicit OpenALLibrary(std::unique_ptr<LateLibrary> library);
  OpenALLibrary(const OpenALLibrary&) = delete;
  OpenALLibrary& operator=(const OpenALLibrary&) = delete;

  decltype(&::alcOpenDevice) open_device = nullptr;
  decltype(&::alcCloseDevice) close_device = nullptr;
  decltype(&::alcCreateContext) create_context = nullptr;
  decltype(&::alcDestroyContext) destroy_context = nullptr;
  decltype(&::alcMakeContextCurrent) make_context_current = nullptr;
  decltype(&::alcGetCurrentContext) get_current_context = nullptr;
  decltype(&::alGetError) get_error = nullptr;
  decltype(&::alDistanceModel) distance_model = nullptr;
  decltype(&::alListenerf) listener_f = nullptr;
  decltype(&::alGenSources) gen_sources = nullptr;
  decltype(&::alDeleteSources) delete_sources = nullptr;
  decltype(&::alSourcei) source_i = nullptr;
  decltype(&::alSource3f) source_3f = nullptr;
  decltype(&::alSourcef) source_f = nullptr;
  decltype(&::alGetSourcei) get_source_i = nullptr;
  decltype(&::alSourcePlay) source_play = nullptr;
  decltype(&::alSourcePause) source_pause = nullptr;
  decltype(&::alSourceStop) source_stop = nullptr;
  decltype(&::alGenBuffers) gen_buffers = nullptr;
  decltype(&::alBufferData) buffer_data = nullptr;
  decltype(&::alDeleteBuffers) delete_buffers = nullptr;

 private:
  std::unique_ptr<LateLibrary> m_library;
};

}  // namespace eng
