#pragma once
// Plays a rendered sample (16-bit mono at 44,100 Hz) from memory on the sound output, as the
// Sample generator's "Play" does; nothing is written to disk.

#include <memory>
#include <vector>

#include "audio/audio_output.h"

namespace wf::audio {

class SamplePreview {
 public:
  explicit SamplePreview(AudioOutput& output) : output_(output) {}
  ~SamplePreview();

  // Plays `frames` from their start, in place of a preview still playing.
  void play(std::vector<int16_t> frames);
  void stop();
  bool playing() const;

  class Stream;

 private:
  AudioOutput& output_;
  std::shared_ptr<Stream> stream_;
};

}  // namespace wf::audio
