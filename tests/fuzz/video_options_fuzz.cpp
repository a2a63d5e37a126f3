// The video command's options from any command line: every accepted setting lies within its
// stated range, and everything else is a usage error, never a crash or a setting out of range.
#include <cstdlib>
#include <string>
#include <vector>

#include "cli/video_options.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // The arguments are the input split at zero bytes.
  std::vector<std::string> args(1);
  for (size_t i = 0; i < size; ++i) {
    if (data[i] == 0) {
      args.emplace_back();
    } else {
      args.back() += static_cast<char>(data[i]);
    }
  }
  try {
    const wf::cli::Arguments arguments(args, wf::cli::kVideoOptions);
    const wf::video::ExportSettings s = wf::cli::videoSettings(arguments);
    const bool seconds =
        s.seconds == -1 || (s.seconds >= 0.001 && s.seconds <= wf::video::kLongestVideoSeconds);
    if (!(s.fps >= 1 && s.fps <= 240) || !seconds || s.scale < 1 || s.scale > 4 ||
        s.output.empty()) {
      std::abort();
    }
  } catch (const wf::cli::UsageError&) {
  }
  return 0;
}
