#include "audio/module_music.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstddef>
#include <libopenmpt/libopenmpt.hpp>

#include "audio/module_file.h"
#include "base/published_clock.h"

namespace wf::audio {

namespace {
int64_t nowNs() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}
}  // namespace

class ModuleMusic::Stream : public AudioSource {
 public:
  explicit Stream(std::unique_ptr<openmpt::module> module) : module_(std::move(module)) {}

  void seek(double seconds) {
    module_->set_position_seconds(seconds);
    publishPosition(0);
  }

  std::size_t render(int16_t* stereo, std::size_t frames) override {
    if (ended_.load(std::memory_order_relaxed)) return 0;
    const std::size_t made = module_->read_interleaved_stereo(kOutputRate, frames, stereo);
    if (made < frames) ended_.store(true, std::memory_order_relaxed);
    // The song's last block is as long as what it held.
    publishPosition(static_cast<double>(made) / kOutputRate);
    return made;
  }

  double playedSeconds() const {
    // What was rendered last starts to be heard as it is handed over.
    return clock_.heardSeconds(nowNs());
  }

  MusicPlayer::Position position() const {
    const uint32_t packed = position_.load(std::memory_order_relaxed);
    return {static_cast<int>(packed & 0xFFFF), static_cast<int>(packed >> 16)};
  }
  bool ended() const { return ended_.load(std::memory_order_relaxed); }

 private:
  // `blockSeconds`: the length of the block just handed over (0 after a seek).
  void publishPosition(double blockSeconds) {
    // Order and row in one word, so a reader never sees the order of one block with the row of
    // another.
    const auto order = static_cast<uint32_t>(module_->get_current_order()) & 0xFFFF;
    const auto row = static_cast<uint32_t>(module_->get_current_row()) & 0xFFFF;
    position_.store(order | row << 16, std::memory_order_relaxed);
    clock_.publish({module_->get_position_seconds(), blockSeconds, nowNs()});
  }

  std::unique_ptr<openmpt::module> module_;
  std::atomic<uint32_t> position_{0};
  std::atomic<bool> ended_{false};
  PublishedClock clock_;
};

ModuleMusic::~ModuleMusic() {
  stop();
}

Result ModuleMusic::play(const std::filesystem::path& file, double fromSeconds) {
  stop();
  Outcome<std::unique_ptr<openmpt::module>> opened = openModule(file, withSounds_);
  if (!opened.ok) return opened;
  auto stream = std::make_shared<Stream>(std::move(opened.value));
  if (fromSeconds > 0) stream->seek(fromSeconds);
  stream_ = stream;
  output_.play(AudioOutput::kMusic, std::move(stream));
  return Result::success();
}

void ModuleMusic::stop() {
  if (!stream_) return;
  output_.stop(AudioOutput::kMusic);
  stream_.reset();
}

std::optional<MusicPlayer::Position> ModuleMusic::position() const {
  if (!stream_) return std::nullopt;
  return stream_->position();
}

bool ModuleMusic::finished() const {
  return stream_ && stream_->ended();
}

double ModuleMusic::playedSeconds() const {
  return stream_ ? stream_->playedSeconds() : 0;
}

}  // namespace wf::audio
