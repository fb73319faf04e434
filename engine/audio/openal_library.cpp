#include "engine/audio/openal_library.hpp"

#include <ostream>
#include <string>

#include "engine/base/warn.hpp"

namespace eng {

std::unique_ptr<OpenALLibrary> OpenALLibrary::open(std::ostream& warnings) {
  std::string error;
  auto library = LateLibrary::open(NESTWARD_OPENAL_LIBRARY_FILE, error);
  if (!library) {
    warn(warnings, "cannot open the sound library: ", error, "; playing without sound");
    return nullptr;
  }
  const std::string file = library->file();
  auto al = std::make_unique<OpenALLibrary>(Key{}, std::move(library));
  if (!al->m_library->missing().empty()) {
    warn(warnings, "the sound library ", file, " lacks ", al->m_library->missing(),
         "; playing without sound");
    return nullptr;
  }
  return al;
}

OpenALLibrary::OpenALLibrary(Key, std::unique_ptr<LateLibrary> library)
    : m_library(std::move(library)) {
  LateLibrary& lib = *m_library;
  NESTWARD_LATE_FUNCTION(lib, open_device, alcOpenDevice);
  NESTWARD_LATE_FUNCTION(lib, close_device, alcCloseDevice);
  NESTWARD_LATE_FUNCTION(lib, create_context, alcCreateContext);
  NESTWARD_LATE_FUNCTION(lib, destroy_context, alcDestroyContext);
  NESTWARD_LATE_FUNCTION(lib, make_context_current, alcMakeContextCurrent);
  NESTWARD_LATE_FUNCTION(lib, get_current_context, alcGetCurrentContext);
  NESTWARD_LATE_FUNCTION(lib, get_error, alGetError);
  NESTWARD_LATE_FUNCTION(lib, distance_model, alDistanceModel);
  NESTWARD_LATE_FUNCTION(lib, listener_f, alListenerf);
  NESTWARD_LATE_FUNCTION(lib, gen_sources, alGenSources);
  NESTWARD_LATE_FUNCTION(lib, delete_sources, alDeleteSources);
  NESTWARD_LATE_FUNCTION(lib, source_i, alSourcei);
  NESTWARD_LATE_FUNCTION(lib, source_3f, alSource3f);
  NESTWARD_LATE_FUNCTION(lib, source_f, alSourcef);
  NESTWARD_LATE_FUNCTION(lib, get_source_i, alGetSourcei);
  NESTWARD_LATE_FUNCTION(lib, source_play, alSourcePlay);
  NESTWARD_LATE_FUNCTION(lib, source_pause, alSourcePause);
  NESTWARD_LATE_FUNCTION(lib, source_stop, alSourceStop);
  NESTWARD_LATE_FUNCTION(lib, gen_buffers, alGenBuffers);
  NESTWARD_LATE_FUNCTION(lib, buffer_data, alBufferData);
  NESTWARD_LATE_FUNCTION(lib, delete_buffers, alDeleteBuffers);
}

}  // namespace eng
