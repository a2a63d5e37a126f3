#pragma once
// PNG output of pixel buffers: row 0 first; R, G, B, A taken from pixel bytes 2, 1, 0, 3.

#include <cstdint>
#include <filesystem>

#include "base/file_io.h"

namespace wf::cli {

enum class PngAlpha { kFromPixels, kOpaque };

// kOpaque writes alpha 255 for looking at pictures whose alpha channel is unused (mostly 0).
FileResult writePng(const std::filesystem::path& path, const uint8_t* bgra, int width, int height,
                    PngAlpha alpha = PngAlpha::kFromPixels);

}  // namespace wf::cli
