#include "audio/module_file.h"

#include <algorithm>
#include <cmath>
#include <libopenmpt/libopenmpt.hpp>
#include <ostream>

#include "base/file_io.h"

namespace wf::audio {

namespace {

// The library's remarks about a file are not for the user. Each module has a stream of its own to
// drop them into: modules are read on the editor's thread and rendered on the audio thread, and a
// stream shared between them would have its state written from both at once.
struct QuietLog {
  std::ostream discard{nullptr};
};

class QuietModule : private QuietLog, public openmpt::module {
 public:
  // The log is a base before the module, so it is made first and goes last.
  QuietModule(const std::byte* bytes, std::size_t size) : openmpt::module(bytes, size, discard) {}
};

}  // namespace

ModuleBytes withSoundsOf(const Workspace& ws) {
  return [&ws](std::string bytes, const std::filesystem::path& file) {
    return music::moduleWithSounds(std::move(bytes), ws.samples, ws.musicSounds, file.string());
  };
}

Outcome<std::unique_ptr<openmpt::module>> openModule(const std::filesystem::path& file,
                                                     const ModuleBytes& withSounds) {
  if (file.empty()) return {Result::failure("no music file is named"), nullptr};
  const std::string name = "music file " + file.string();
  std::error_code error;
  const std::uintmax_t size = std::filesystem::file_size(file, error);
  if (!error && std::filesystem::is_regular_file(file) && size > kMaxModuleBytes) {
    return {Result::failure(name + " is " + std::to_string(size >> 20) + " MB; music files above " +
                            std::to_string(kMaxModuleBytes >> 20) + " MB are not played"),
            nullptr};
  }
  FileContents contents = readWholeFile(file);
  if (!contents.ok) {
    return {Result::failure("cannot read " + name + ": " + contents.message), nullptr};
  }
  if (withSounds) contents.bytes = withSounds(std::move(contents.bytes), file);
  const auto* bytes = reinterpret_cast<const std::byte*>(contents.bytes.data());
  const int probe = openmpt::probe_file_header(openmpt::probe_file_header_flags_default2, bytes,
                                               contents.bytes.size(), contents.bytes.size());
  if (probe != openmpt::probe_file_header_result_success) {
    return {Result::failure(name + " is not module music (MOD, XM, S3M, IT, ...)"), nullptr};
  }
  try {
    return {Result::success(), std::make_unique<QuietModule>(bytes, contents.bytes.size())};
  } catch (const std::exception& e) {
    return {Result::failure(name + " cannot be played: " + e.what()), nullptr};
  }
}

Outcome<std::unique_ptr<ModuleRendering>> ModuleRendering::open(const std::filesystem::path& file,
                                                                int rate, double seconds,
                                                                const ModuleBytes& withSounds) {
  Outcome<std::unique_ptr<openmpt::module>> opened = openModule(file, withSounds);
  if (!opened.ok) return {opened, nullptr};
  const double length = seconds >= 0 ? seconds : opened.value->get_duration_seconds();
  if (!(length <= kLongestRenderedSeconds)) {
    return {
        Result::failure("the music would last " + std::to_string(std::lround(length / 60)) +
                        " minutes; at most " +
                        std::to_string(std::lround(kLongestRenderedSeconds / 60)) + " are made"),
        nullptr};
  }
  const auto frames = static_cast<std::size_t>(length * rate + 0.5);
  // Without dither the same music renders to the same bytes every time.
  opened.value->ctl_set_integer("dither", 0);
  return {Result::success(), std::unique_ptr<ModuleRendering>(
                                 new ModuleRendering(std::move(opened.value), rate, frames))};
}

ModuleRendering::ModuleRendering(std::unique_ptr<openmpt::module> module, int rate,
                                 std::size_t frames)
    : module_(std::move(module)), rate_(rate), frames_(frames) {}

ModuleRendering::~ModuleRendering() = default;

std::size_t ModuleRendering::read(int16_t* out, std::size_t count) {
  count = std::min(count, frames_ - done_);
  std::size_t made = 0;
  while (made < count && !songEnded_) {
    const std::size_t step = module_->read_interleaved_stereo(rate_, count - made, out + 2 * made);
    if (step == 0) songEnded_ = true;
    made += step;
  }
  std::fill(out + 2 * made, out + 2 * count, int16_t{0});  // silence after the song
  done_ += count;
  return count;
}

}  // namespace wf::audio
