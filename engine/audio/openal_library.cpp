/*
 * Fills one function pointer for each OpenAL call the backend makes, from a library opened at run
 * time. open() leaves the opening and its warning to open_late_library(), and the constructor does
 * the look-ups.
 */
#include "engine/audio/openal_library.hpp"

namespace eng {

std::unique_ptr<OpenALLibrary> OpenALLibrary::open(std::ostream& warnings) {
  return open_late_library<OpenALLibrary>(NESTWARD_OPENAL_LIBRARY_FILE, "sound",
                                          "playing without sound", warnings);
}

OpenALLibrary::OpenALLibrary(std::unique_ptr<LateLibrary> library) : m_library(std::move(library)) {
  // `library` is empty after the move, so the look-ups go through the member, which this object
  // owns for as long as its pointers are in use.
  LateLibrary& lib = *m_library;
  // A new call needs both a member in the header and a line here; without the line its pointer
  // stays null.
  NESTWARD_LATE_FUNCTION(lib, open_device, alcOpenDevice);
  NESTWARD_LATE_FUNCTION(lib, close_device, alcCloseDevice);
  NESTWARD_LATE_FUNCTION(lib, create_context, alcCreateContext);
  NESTWARD_LATE_FUNCTION(lib, destroy_context, alcDestroyContext);
  NESTWARD_LATE_FUNCTION(lib, make_context_current, alcMakeContextCurrent);
  NESTWARD_LATE_FUNCTION(lib, get_current_context, alcGetCurrentContext);
  // The al functions from here on act on whichever context is current, so callers make theirs
  // current first.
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
