#pragma once
// Writes a video file with the FFmpeg libraries: pictures in 32-bit BGRA rows and 16-bit stereo
// sound at 48,000 Hz go in, encoded streams come out in the container the file's extension names
// (".mp4" and ".mkv": H.264 and AAC; ".webm": VP9 and Opus). The file is written beside the
// target under a temporary name and put in its place by finish(); without finish() (a cancelled
// export, a failure) nothing is left behind.

#include <cstdint>
#include <filesystem>
#include <memory>

#include "base/result.h"

namespace wf::video {

inline constexpr int kAudioRate = 48'000;

struct VideoFormat {
  int width = 640, height = 480;  // of the encoded picture; the pictures given are scaled to it
  int sourceWidth = 640, sourceHeight = 480;
  double fps = 60;
  bool withAudio = true;
};

class VideoEncoder {
 public:
  static Outcome<std::unique_ptr<VideoEncoder>> open(const std::filesystem::path& file,
                                                     const VideoFormat& format);
  ~VideoEncoder();
  VideoEncoder(const VideoEncoder&) = delete;
  VideoEncoder& operator=(const VideoEncoder&) = delete;

  // The next picture: sourceHeight rows of sourceWidth words 0xAARRGGBB, row 0 at the top.
  Result addPicture(const uint32_t* words);
  // The next `frames` stereo frames of sound, interleaved.
  Result addSound(const int16_t* stereo, std::size_t frames);
  // Flushes the encoders, completes the file and puts it in place.
  Result finish();

  struct Streams;

 private:
  VideoEncoder() = default;
  std::unique_ptr<Streams> streams_;
};

// The containers this program writes, by extension: "" when `file`'s extension is not one.
const char* containerFor(const std::filesystem::path& file);

}  // namespace wf::video
