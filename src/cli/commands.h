#pragma once
// The CLI's commands. Each takes the arguments behind its name and returns the exit status.

#include <span>
#include <string>
#include <string_view>

namespace wf::cli {

struct Command {
  std::string_view name;
  std::string_view summary;
  std::string_view help;  // shown by "wobbleforge-cli NAME --help"
  int (*run)(std::span<const std::string> args);
};

extern const Command kTextureCommand;
extern const Command kScriptCommand;
extern const Command kMeshCommand;
extern const Command kInfoCommand;
extern const Command kResaveCommand;
extern const Command kExportCommand;
extern const Command kStatsCommand;
extern const Command kMergeCommand;
extern const Command kSampleCommand;
extern const Command kRenderCommand;
extern const Command kVideoCommand;  // starts the video helper
extern const Command kVideoExport;   // the video command itself, run by the helper
extern const Command kIntroCommand;

}  // namespace wf::cli
