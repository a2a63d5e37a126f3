#include "audio/module_file.h"

#include <cmath>
#include <libopenmpt/libopenmpt.hpp>
#include <new>
#include <ostream>

#include "base/file_io.h"

namespace wf::audio {

namespace {

// The library's remarks about a file are not for the user; the stream lives as long as any module
// that writes to it.
std::ostream& quietLog() {
  static std::ostream discard(nullptr);
  return discard;
}

}  // namespace

Outcome<std::unique_ptr<openmpt::module>> openModule(const std::filesystem::path& file) {
  if (file.empty()) return {Result::failure("no music file is named"), nullptr};
  const std::string name = "music file " + file.string();
  std::error_code error;
  const std::uintmax_t size = std::filesystem::file_size(file, error);
  if (!error && std::filesystem::is_regular_file(file) && size > kMaxModuleBytes) {
    return {Result::failure(name + " is " + std::to_string(size >> 20) + " MB; music files above " +
                            std::to_string(kMaxModuleBytes >> 20) + " MB are not played"),
            nullptr};
  }
  const FileContents contents = readWholeFile(file);
  if (!contents.ok) {
    return {Result::failure("cannot read " + name + ": " + contents.message), nullptr};
  }
  const auto* bytes = reinterpret_cast<const std::byte*>(contents.bytes.data());
  const int probe = openmpt::probe_file_header(openmpt::probe_file_header_flags_default2, bytes,
                                               contents.bytes.size(), contents.bytes.size());
  if (probe != openmpt::probe_file_header_result_success) {
    return {Result::failure(name + " is not module music (MOD, XM, S3M, IT, ...)"), nullptr};
  }
  try {
    return {Result::success(),
            std::make_unique<openmpt::module>(bytes, contents.bytes.size(), quietLog())};
  } catch (const std::exception& e) {
    return {Result::failure(name + " cannot be played: " + e.what()), nullptr};
  }
}

Outcome<std::vector<int16_t>> renderModule(const std::filesystem::path& file, int rate,
                                           double seconds) {
  Outcome<std::unique_ptr<openmpt::module>> opened = openModule(file);
  if (!opened.ok) return {opened, {}};
  openmpt::module& module = *opened.value;
  const double length = seconds >= 0 ? seconds : module.get_duration_seconds();
  if (!(length <= kLongestRenderedSeconds)) {
    return {
        Result::failure("the music would last " + std::to_string(std::lround(length / 60)) +
                        " minutes; at most " +
                        std::to_string(std::lround(kLongestRenderedSeconds / 60)) + " are made"),
        {}};
  }
  const auto frames = static_cast<std::size_t>(length * rate + 0.5);
  std::vector<int16_t> stereo;
  try {
    stereo.assign(2 * frames, 0);
  } catch (const std::bad_alloc&) {
    return {Result::failure("there is no memory for " + std::to_string(std::lround(length)) +
                            " seconds of music"),
            {}};
  }
  std::size_t done = 0;
  while (done < frames) {
    const std::size_t made = module.read_interleaved_stereo(
        rate, std::min<std::size_t>(frames - done, 4096), stereo.data() + 2 * done);
    if (made == 0) break;  // the song ended: silence follows
    done += made;
  }
  return {Result::success(), std::move(stereo)};
}

}  // namespace wf::audio
