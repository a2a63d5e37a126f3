#pragma once
// Opening module music files (MOD, XM, S3M, IT and the other formats libopenmpt reads), for
// playing and for rendering offline. A file that is missing, not a regular file, too large or not
// music is refused with a message naming it.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/result.h"
#include "model/workspace.h"

namespace openmpt {
class module;
}

namespace wf::audio {

// Music files larger than this are refused: modules are small, and a stray film or disk image
// chosen by mistake should not be read into memory.
inline constexpr std::uintmax_t kMaxModuleBytes = 64u << 20;

// What the player is given of a module file's bytes: the workspace's sounds written into the
// samples made from them (music::moduleWithSounds); none gives the file as it is.
using ModuleBytes =
    std::function<std::string(std::string bytes, const std::filesystem::path& file)>;

// The module's bytes with the sounds of `ws` (ws.samples, ws.musicSounds) in them; `ws` must
// outlive the opening.
ModuleBytes withSoundsOf(const Workspace& ws);

Outcome<std::unique_ptr<openmpt::module>> openModule(const std::filesystem::path& file,
                                                     const ModuleBytes& withSounds = {});

// The music from its start as interleaved 16-bit stereo at `rate`, made a block at a time as the
// caller asks for it, so a long song costs no more memory than a short one: `seconds` of it, or
// all of it when `seconds` is below 0; a song shorter than `seconds` is followed by silence. Music
// longer than kLongestRenderedSeconds is refused with the reason.
inline constexpr double kLongestRenderedSeconds = 3 * 60 * 60;

class ModuleRendering {
 public:
  static Outcome<std::unique_ptr<ModuleRendering>> open(const std::filesystem::path& file, int rate,
                                                        double seconds,
                                                        const ModuleBytes& withSounds = {});
  ~ModuleRendering();

  double seconds() const { return static_cast<double>(frames_) / rate_; }
  std::size_t frames() const { return frames_; }  // stereo frames in all
  std::size_t framesDone() const { return done_; }
  // The next `count` stereo frames (fewer at the end) into `out`, which holds 2 * count values;
  // returns how many were made.
  std::size_t read(int16_t* out, std::size_t count);

 private:
  ModuleRendering(std::unique_ptr<openmpt::module> module, int rate, std::size_t frames);

  std::unique_ptr<openmpt::module> module_;
  int rate_;
  std::size_t frames_, done_ = 0;
  bool songEnded_ = false;
};

}  // namespace wf::audio
