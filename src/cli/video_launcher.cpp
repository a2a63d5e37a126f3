// The video command runs in a program of its own, wobbleforge-cli-video, beside the CLI: only it
// loads the video encoder's libraries, which every other command would otherwise pay for when it
// starts. The CLI hands it the arguments in its own process.

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "cli/arguments.h"
#include "cli/commands.h"
#include "cli/messages.h"
#include "cli/video_options.h"

namespace wf::cli {

namespace {

constexpr const char* kHelper = "wobbleforge-cli-video";

int runInHelper(std::span<const std::string> args) {
  // Beside this program, never from PATH: a program of the same name elsewhere is not ours.
  std::error_code ec;
  const std::filesystem::path helper =
      std::filesystem::read_symlink("/proc/self/exe", ec).parent_path() / kHelper;
  std::vector<std::string> words{helper.string()};
  words.insert(words.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (std::string& w : words) argv.push_back(w.data());
  argv.push_back(nullptr);
  if (!ec) ::execv(helper.c_str(), argv.data());
  printLine(std::string("wobbleforge-cli video: cannot start ") + kHelper +
            " beside the CLI: " + (ec ? ec.message() : std::strerror(errno)));
  return kExitFailure;
}

}  // namespace

const Command kVideoCommand = {"video", kVideoSummary, kVideoHelp, runInHelper};

}  // namespace wf::cli
