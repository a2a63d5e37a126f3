#include "audio/module_music.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstddef>
#include <libopenmpt/libopenmpt.hpp>

#include "audio/module_file.h"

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
    publishPosition();
  }
  double duration() const { return module_->get_duration_seconds(); }

  std::size_t render(int16_t* stereo, std::size_t frames) override {
    if (ended_.load(std::memory_order_relaxed)) return 0;
    const std::size_t made = module_->read_interleaved_stereo(kOutputRate, frames, stereo);
    if (made < frames) ended_.store(true, std::memory_order_relaxed);
    publishPosition();
    blockSeconds_.store(static_cast<double>(frames) / kOutputRate, std::memory_order_relaxed);
    return made;
  }

  double playedSeconds() const {
    // What was rendered last starts to be heard as it is handed over: the position at the
    // block's start, plus the time since, up to the block's end.
    const double block = blockSeconds_.load(std::memory_order_relaxed);
    const double end = seconds_.load(std::memory_order_relaxed);
    const int64_t since = nowNs() - publishedAt_.load(std::memory_order_relaxed);
    const double elapsed = static_cast<double>(since) * 1e-9;
    return std::max(0.0, end - block + std::min(elapsed, block));
  }

  MusicPlayer::Position position() const {
    const uint32_t packed = position_.load(std::memory_order_relaxed);
    return {static_cast<int>(packed & 0xFFFF), static_cast<int>(packed >> 16)};
  }
  bool ended() const { return ended_.load(std::memory_order_relaxed); }

 private:
  void publishPosition() {
    // Order and row in one word, so a reader never sees the order of one block with the row of
    // another.
    const auto order = static_cast<uint32_t>(module_->get_current_order()) & 0xFFFF;
    const auto row = static_cast<uint32_t>(module_->get_current_row()) & 0xFFFF;
    position_.store(order | row << 16, std::memory_order_relaxed);
    seconds_.store(module_->get_position_seconds(), std::memory_order_relaxed);
    publishedAt_.store(nowNs(), std::memory_order_relaxed);
  }

  std::unique_ptr<openmpt::module> module_;
  std::atomic<uint32_t> position_{0};
  std::atomic<bool> ended_{false};
  std::atomic<double> seconds_{0}, blockSeconds_{0};
  std::atomic<int64_t> publishedAt_{0};
};

ModuleMusic::~ModuleMusic() {
  stop();
}

Result ModuleMusic::play(const std::filesystem::path& file, double fromSeconds) {
  stop();
  Outcome<std::unique_ptr<openmpt::module>> opened = openModule(file);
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

double ModuleMusic::durationSeconds() const {
  return stream_ ? stream_->duration() : 0;
}

}  // namespace wf::audio
