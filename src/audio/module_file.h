#pragma once
// Opening module music files (MOD, XM, S3M, IT and the other formats libopenmpt reads), for
// playing and for rendering offline. A file that is missing, not a regular file, too large or not
// music is refused with a message naming it.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

#include "base/result.h"

namespace openmpt {
class module;
}

namespace wf::audio {

// Music files larger than this are refused: modules are small, and a stray film or disk image
// chosen by mistake should not be read into memory.
inline constexpr std::uintmax_t kMaxModuleBytes = 64u << 20;

Outcome<std::unique_ptr<openmpt::module>> openModule(const std::filesystem::path& file);

// The music from its start as interleaved 16-bit stereo at `rate`: `seconds` of it, or all of it
// when `seconds` is below 0; a song shorter than `seconds` is followed by silence. Music longer
// than kLongestRenderedSeconds, and music there is no memory for, is refused with the reason.
inline constexpr double kLongestRenderedSeconds = 3 * 60 * 60;
Outcome<std::vector<int16_t>> renderModule(const std::filesystem::path& file, int rate,
                                           double seconds);

}  // namespace wf::audio
