// The CLI's own texts: frame-name patterns from the command line, object names from any kind, and
// the report of a damaged pack, which stays a few escaped lines whatever the pack holds.
#include <algorithm>
#include <cstdlib>
#include <string>
#include <string_view>

#include "cli/arguments.h"
#include "cli/frame_pattern.h"
#include "cli/messages.h"
#include "cli/obj_writer.h"
#include "fuzz_support.h"
#include "pack/complex_pack.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  try {
    const wf::cli::FramePattern pattern(text.substr(0, 256));
    pattern.name(static_cast<int>(size) * 7919);
  } catch (const wf::cli::UsageError&) {
  }
  wf::cli::objectName(static_cast<int>(size), size > 0 ? data[0] : 0);

  wf::Workspace& ws = wf::fuzz::workspace();
  const wf::PackReadResult read = wf::readPack(ws, text);
  const std::string report = wf::cli::formatDiagnostics(text.substr(0, 64), read.diagnostics);
  if (std::count(report.begin(), report.end(), '\n') > wf::cli::kShownDiagnostics + 1) std::abort();
  for (const char c : report) {
    if (static_cast<unsigned char>(c) < 0x20 && c != '\n') std::abort();
  }
  return 0;
}
