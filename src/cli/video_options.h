#pragma once
// The video command's options read into export settings, every number checked against its range
// before anything is read or written.

#include <span>

#include "cli/arguments.h"
#include "video/demo_export.h"

namespace wf::cli {

extern const std::span<const OptionSpec> kVideoOptions;

// Throws UsageError naming the option and its range for a value outside it.
video::ExportSettings videoSettings(const Arguments& arguments);

}  // namespace wf::cli
