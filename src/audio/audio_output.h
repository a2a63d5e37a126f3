#pragma once
// The program's one sound output: 44,100 Hz, 16-bit stereo through SDL2 audio. Music and sample
// previews are sources it mixes on its own thread. Without a sound device (a build machine, a
// headless session) it runs on SDL's dummy driver, which takes the sound at real time and plays
// nothing, so positions still advance.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "base/result.h"

namespace wf::audio {

inline constexpr int kOutputRate = 44'100;

// Something the output plays. render() runs on the audio thread: it fills up to `frames`
// interleaved stereo frames and returns how many it filled (fewer once it has ended).
class AudioSource {
 public:
  virtual ~AudioSource() = default;
  virtual std::size_t render(int16_t* stereo, std::size_t frames) = 0;
};

class AudioOutput {
 public:
  enum Channel { kMusic, kPreview, kChannelCount };

  static Outcome<std::unique_ptr<AudioOutput>> open();
  ~AudioOutput();
  AudioOutput(const AudioOutput&) = delete;
  AudioOutput& operator=(const AudioOutput&) = delete;

  // Puts `source` on `channel` in place of what played there (nothing: silence). The source
  // given back is released here, not on the audio thread.
  void play(Channel channel, std::shared_ptr<AudioSource> source);
  void stop(Channel channel) { play(channel, nullptr); }
  // The SDL driver in use ("pulseaudio", "alsa", "dummy", "disk", ...).
  const std::string& driver() const { return driver_; }

 private:
  AudioOutput() = default;
  static void fill(void* self, uint8_t* stream, int bytes);

  uint32_t device_ = 0;
  std::string driver_;
  std::array<std::shared_ptr<AudioSource>, kChannelCount> sources_;
  std::vector<int16_t> mixBuffer_;
};

}  // namespace wf::audio
