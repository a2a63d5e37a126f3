/*
 * Plays mono samples held in memory on the output's preview channel. Each play() builds a new
 * stream, shared with the output; the audio thread advances its atomic position, and playing()
 * reads that without taking the device lock.
 */
#include "audio/sample_preview.h"

#include <algorithm>
#include <atomic>

namespace wf::audio {

class SamplePreview::Stream : public AudioSource {
 public:
  explicit Stream(std::vector<int16_t> frames) : frames_(std::move(frames)) {}

  std::size_t render(int16_t* stereo, std::size_t count) override {
    const std::size_t at = next_.load(std::memory_order_relaxed);
    // The last block comes up short: of 1500 samples asked for in blocks of 1024, the second call
    // makes 476 and later ones 0.
    const std::size_t made = std::min(count, frames_.size() - at);
    for (std::size_t i = 0; i < made; ++i) stereo[2 * i] = stereo[2 * i + 1] = frames_[at + i];
    next_.store(at + made, std::memory_order_relaxed);
    return made;
  }
  bool ended() const { return next_.load(std::memory_order_relaxed) >= frames_.size(); }

 private:
  const std::vector<int16_t> frames_;
  std::atomic<std::size_t> next_{0};
};

SamplePreview::~SamplePreview() {
  stop();
}

void SamplePreview::play(std::vector<int16_t> frames) {
  stream_ = std::make_shared<Stream>(std::move(frames));
  output_.play(AudioOutput::kPreview, stream_);
}

void SamplePreview::stop() {
  if (!stream_) return;
  output_.stop(AudioOutput::kPreview);
  stream_.reset();
}

bool SamplePreview::playing() const {
  return stream_ && !stream_->ended();
}

}  // namespace wf::audio
