#pragma once

#include <png.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace test_support {

// A PNG's pixels as libpng decodes them: 8-bit RGBA, rows back to back.
struct PngPixels {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgba;

  const uint8_t* row(int y) const { return rgba.data() + static_cast<size_t>(y) * width * 4; }
  const uint8_t* at(int x, int y) const { return row(y) + static_cast<size_t>(x) * 4; }
};

namespace png_detail {

// `begin` starts reading `image` from wherever the PNG is.
template <class Begin>
std::optional<PngPixels> decode(Begin begin, std::string& error) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  // libpng frees the image when a read fails or finishes; this covers leaving in between.
  struct Release {
    png_image& image;
    ~Release() { png_image_free(&image); }
  } release{image};
  if (!begin(image)) {
    error = image.message;
    return std::nullopt;
  }
  image.format = PNG_FORMAT_RGBA;
  PngPixels pixels{static_cast<int>(image.width), static_cast<int>(image.height),
                   std::vector<uint8_t>(PNG_IMAGE_SIZE(image))};
  if (!png_image_finish_read(&image, nullptr, pixels.rgba.data(), 0, nullptr)) {
    error = image.message;
    return std::nullopt;
  }
  return pixels;
}

}  // namespace png_detail

// Empty, with `error` set, when there is no PNG there that libpng can read.
inline std::optional<PngPixels> read_png(const std::filesystem::path& file, std::string& error) {
  return png_detail::decode(
      [&](png_image& image) { return png_image_begin_read_from_file(&image, file.c_str()); },
      error);
}

inline std::optional<PngPixels> decode_png(const std::string& bytes, std::string& error) {
  return png_detail::decode(
      [&](png_image& image) {
        return png_image_begin_read_from_memory(&image, bytes.data(), bytes.size());
      },
      error);
}

// The colour type its header declares (2 RGB, 6 RGBA), or -1 when there is no header.
inline int png_color_type(const std::string& bytes) {
  return bytes.size() > 25 ? static_cast<uint8_t>(bytes[25]) : -1;
}

}  // namespace test_support
