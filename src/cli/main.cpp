// wobbleforge-cli: the workspace code without a window, for build scripts, batch jobs and tests.

#include <cstdio>
#include <string>
#include <vector>

#include "cli/arguments.h"
#include "cli/command_runner.h"
#include "cli/commands.h"

namespace {

using wf::cli::Command;

// The order here is the order of the printed overview. A command missing from this table cannot be
// run from here; kVideoExport is left out because the video helper runs it.
constexpr const Command* kCommands[] = {
    &wf::cli::kTextureCommand, &wf::cli::kScriptCommand, &wf::cli::kMeshCommand,
    &wf::cli::kInfoCommand,    &wf::cli::kResaveCommand, &wf::cli::kExportCommand,
    &wf::cli::kStatsCommand,   &wf::cli::kMergeCommand,  &wf::cli::kSampleCommand,
    &wf::cli::kRenderCommand,  &wf::cli::kVideoCommand,  &wf::cli::kIntroCommand};

void printOverview(std::FILE* to) {
  std::fprintf(to, "usage: wobbleforge-cli COMMAND [ARGS]   (wobbleforge-cli COMMAND --help)\n\n");
  for (const Command* c : kCommands) {
    // Names are string_views, so each length is passed as precision; names are padded to 10
    // columns to line up the summaries.
    std::fprintf(to, "  %-10.*s %.*s\n", static_cast<int>(c->name.size()), c->name.data(),
                 static_cast<int>(c->summary.size()), c->summary.data());
  }
}

// Matches at any position, even where an option's value would stand: "-o --help" shows the help.
bool wantsHelp(const std::vector<std::string>& args) {
  for (const std::string& a : args) {
    if (a == "--help" || a == "-h") return true;
  }
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  // The argc test comes first, since argv[1] is not a string when no command is given. Asked-for
  // help goes to stdout with status 0, a missing command to stderr with status 2.
  if (argc < 2 || std::string(argv[1]) == "--help" || std::string(argv[1]) == "-h") {
    printOverview(argc < 2 ? stderr : stdout);
    return argc < 2 ? wf::cli::kExitUsage : wf::cli::kExitOk;
  }
  const std::string name = argv[1];
  const std::vector<std::string> args(argv + 2, argv + argc);
  for (const Command* c : kCommands) {
    if (c->name != name) continue;
    if (wantsHelp(args)) {
      std::fwrite(c->help.data(), 1, c->help.size(), stdout);
      return wf::cli::kExitOk;
    }
    return wf::cli::runGuarded(*c, args);
  }
  wf::cli::printLine("wobbleforge-cli: unknown command \"" + name + "\"");
  std::fputc('\n', stderr);
  printOverview(stderr);
  return wf::cli::kExitUsage;
}
