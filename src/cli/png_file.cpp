/*
 * Encodes a buffer of BGRA pixels as an 8-bit RGBA PNG with libpng. Channel order and alpha are
 * settled in a copy before the encoder starts, and the row order is chosen as rows are handed
 * over. The PNG grows in a string and goes to writeFileAtomically only when complete, so a failed
 * encoding never touches the target path.
 */
#include "cli/png_file.h"

#include <png.h>

#include <csetjmp>
#include <string>
#include <vector>

namespace wf::cli {

namespace {

void appendToString(png_structp png, png_bytep data, png_size_t length) {
  static_cast<std::string*>(png_get_io_ptr(png))->append(reinterpret_cast<char*>(data), length);
}

}  // namespace

Result writePng(const std::filesystem::path& path, const uint8_t* bgra, int width, int height,
                PngOptions options) {
  std::string encoded;
  std::vector<uint8_t> rgba(static_cast<std::size_t>(width) * height * 4);
  for (std::size_t i = 0; i < rgba.size(); i += 4) {
    rgba[i] = bgra[i + 2];
    rgba[i + 1] = bgra[i + 1];
    rgba[i + 2] = bgra[i];
    rgba[i + 3] = options.opaque ? 255 : bgra[i + 3];
  }
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!info) {
    png_destroy_write_struct(&png, nullptr);
    return {false, "cannot start the PNG encoder"};
  }
  // libpng jumps back here when one of the calls below fails, so this path has to free both
  // structs itself.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return {false, "PNG encoding failed"};
  }
  png_set_write_fn(png, &encoded, appendToString, nullptr);
  // Fast rather than small: the pixels are the same, and frame sequences spend their time here.
  png_set_compression_level(png, 1);
  png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_SUB);
  png_set_IHDR(png, info, width, height, 8, PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  for (int row = 0; row < height; ++row) {
    // With height 128 and bottomUp, the first row written is y = 127 and the last is y = 0.
    const int y = options.bottomUp ? height - 1 - row : row;
    png_write_row(png, rgba.data() + static_cast<std::size_t>(y) * width * 4);
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return writeFileAtomically(path, encoded);
}

}  // namespace wf::cli
