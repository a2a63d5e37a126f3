#pragma once
// A demo turned into a video: the track played from row 0 with every frame rendered at its exact
// time (frame k at k / fps seconds, whatever the machine's speed), the music rendered offline on
// the same timeline, both encoded into one file. It runs a frame at a time, so a caller can show
// progress and stop.

#include <filesystem>
#include <memory>
#include <vector>

#include "audio/module_file.h"
#include "base/result.h"
#include "render/frame_renderer.h"
#include "video/ordered_worker.h"
#include "video/video_encoder.h"

namespace wf::video {

// The longest video made: as long as the longest music.
inline constexpr double kLongestVideoSeconds = audio::kLongestRenderedSeconds;

struct ExportSettings {
  std::filesystem::path output;
  double fps = 60;
  double seconds = -1;  // below 0: as long as the music
  int scale = 1;        // the picture's size: 640 x 480 times this
  bool music = true;
};

class DemoExport {
 public:
  // `ws` is the export's alone, its textures still to be made: the export makes them through its
  // own renderer ("RenderScene" commands draw with it), each going to the device as soon as it is
  // made and, unless a mesh reads heights from it, held there only, so a large pack holds its
  // pictures once. Its track is played from row 0 and its music is found in `packFolder`. Refused
  // with a message: no music to be had (unless settings.music is false), no length, a file name
  // without a known video extension, an encoder missing.
  static Outcome<std::unique_ptr<DemoExport>> start(Workspace& ws, Device& device,
                                                    const std::filesystem::path& packFolder,
                                                    const ExportSettings& settings);

  int totalFrames() const { return totalFrames_; }
  int framesDone() const { return next_; }
  double seconds() const { return seconds_; }
  bool done() const { return next_ >= totalFrames_; }
  // Renders the next frame and hands it with its sound to the encoding thread, which converts and
  // encodes it while the next frame renders. A failure of the encoding shows here, a frame or two
  // late.
  Result step();
  // Completes the file once every frame is done.
  Result finish();

 private:
  DemoExport(Workspace& ws, Device& device) : renderer_(ws, device) {}

  // On the encoding thread: the picture, then the music up to stereo frame `until`.
  Result encode(const std::vector<uint32_t>& picture, std::size_t until);
  // Makes the music up to stereo frame `until` and gives it to the encoder.
  Result addMusicUntil(std::size_t until);

  FrameRenderer renderer_;
  std::unique_ptr<VideoEncoder> encoder_;
  // The music as long as the video, made a frame's worth at a time: memory stays one block
  // whatever the length.
  std::unique_ptr<audio::ModuleRendering> music_;
  std::vector<int16_t> block_;
  double fps_ = 60, seconds_ = 0;
  int totalFrames_ = 0, next_ = 0;
  // Last, so it stops before what its jobs use goes. Two frames wait at most.
  OrderedWorker encoding_{2};
};

}  // namespace wf::video
