#pragma once
// PNG output of pixel buffers: row 0 first unless asked otherwise; R, G, B, A taken from pixel
// bytes 2, 1, 0, 3.

#include <cstdint>
#include <filesystem>

#include "base/file_io.h"

namespace wf::cli {

struct PngOptions {
  bool opaque = false;    // alpha 255, for looking at pictures whose alpha is unused (mostly 0)
  bool bottomUp = false;  // last row first, as the texture view shows textures
};

Result writePng(const std::filesystem::path& path, const uint8_t* bgra, int width, int height,
                PngOptions options = {});

}  // namespace wf::cli
