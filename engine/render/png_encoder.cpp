#include "engine/render/png_encoder.hpp"

#include <SDL.h>
#include <png.h>

#include "engine/base/sdl_handles.hpp"

namespace eng {

namespace {

// The surface's pixels in the byte order libpng's simplified writer reads, and their description.
// The writer frees its own state on every path, so only the converted pixels need an owner.
struct PngSource {
  SurfacePtr pixels;
  png_image image{};
  // libpng counts a row's stride in components, which at 8 bits a channel are its bytes.
  png_int_32 stride() const { return pixels->pitch; }
};

std::optional<PngSource> prepare(SDL_Surface* surface, std::string& error) {
  if (!surface) {
    error = "no surface to encode";
    return std::nullopt;
  }
  const bool alpha = SDL_ISPIXELFORMAT_ALPHA(surface->format->format);
  PngSource source;
  // A conversion copies without blending, so colour and alpha arrive as they are.
  source.pixels.reset(
      SDL_ConvertSurfaceFormat(surface, alpha ? SDL_PIXELFORMAT_RGBA32 : SDL_PIXELFORMAT_RGB24, 0));
  if (!source.pixels) {
    error = SDL_GetError();
    return std::nullopt;
  }
  source.image.version = PNG_IMAGE_VERSION;
  source.image.width = static_cast<png_uint_32>(surface->w);
  source.image.height = static_cast<png_uint_32>(surface->h);
  source.image.format = alpha ? PNG_FORMAT_RGBA : PNG_FORMAT_RGB;
  return source;
}

}  // namespace

std::optional<std::string> encode_png(SDL_Surface* surface, std::string& error) {
  auto source = prepare(surface, error);
  if (!source) return std::nullopt;
  // Room for the worst case, so the image is compressed once instead of measured first.
  std::string bytes(PNG_IMAGE_PNG_SIZE_MAX(source->image), '\0');
  png_alloc_size_t size = bytes.size();
  if (!png_image_write_to_memory(&source->image, bytes.data(), &size, 0, source->pixels->pixels,
                                 source->stride(), nullptr)) {
    error = source->image.message;
    return std::nullopt;
  }
  bytes.resize(size);
  bytes.shrink_to_fit();
  return bytes;
}

bool write_png(SDL_Surface* surface, const std::filesystem::path& file, std::string& error) {
  auto source = prepare(surface, error);
  if (!source) return false;
  if (!png_image_write_to_file(&source->image, file.c_str(), 0, source->pixels->pixels,
                               source->stride(), nullptr)) {
    error = source->image.message;
    return false;
  }
  return true;
}

}  // namespace eng
