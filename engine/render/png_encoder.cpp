#include "engine/render/png_encoder.hpp"

#include <SDL.h>
#include <SDL_image.h>

namespace eng {

namespace {

std::string& sink_of(SDL_RWops* rw) {
  return *static_cast<std::string*>(rw->hidden.unknown.data1);
}

size_t append(SDL_RWops* rw, const void* data, size_t size, size_t count) {
  sink_of(rw).append(static_cast<const char*>(data), size * count);
  return count;
}

Sint64 size_of(SDL_RWops* rw) {
  return static_cast<Sint64>(sink_of(rw).size());
}

// The encoder only ever asks where it is; it never moves back.
Sint64 tell_only(SDL_RWops* rw, Sint64 offset, int whence) {
  if (offset == 0 && (whence == RW_SEEK_CUR || whence == RW_SEEK_END)) return size_of(rw);
  return SDL_SetError("the PNG buffer cannot seek");
}

size_t no_read(SDL_RWops*, void*, size_t, size_t) {
  SDL_SetError("the PNG buffer cannot be read");
  return 0;
}

int release(SDL_RWops* rw) {
  SDL_FreeRW(rw);
  return 0;
}

}  // namespace

std::optional<std::string> encode_png(SDL_Surface* surface, std::string& error) {
  std::string bytes;
  SDL_RWops* rw = SDL_AllocRW();
  if (!rw) {
    error = SDL_GetError();
    return std::nullopt;
  }
  rw->type = SDL_RWOPS_UNKNOWN;
  rw->hidden.unknown.data1 = &bytes;
  rw->size = size_of;
  rw->seek = tell_only;
  rw->read = no_read;
  rw->write = append;
  rw->close = release;
  // freedst = 1: the encoder closes (and so frees) the stream on every path.
  if (IMG_SavePNG_RW(surface, rw, 1) != 0) {
    error = SDL_GetError();
    return std::nullopt;
  }
  return bytes;
}

}  // namespace eng
