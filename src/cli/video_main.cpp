// wobbleforge-cli-video: the CLI's video command in a program of its own (see video_launcher.cpp);
// the CLI starts it with the arguments behind "video".

#include <string>
#include <vector>

#include "cli/command_runner.h"
#include "cli/commands.h"

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  return wf::cli::runGuarded(wf::cli::kVideoExport, args);
}
