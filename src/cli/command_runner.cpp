#include "cli/command_runner.h"

#include <cstdio>
#include <new>

#include "cli/arguments.h"

namespace wf::cli {

int runGuarded(const Command& command, std::span<const std::string> args) {
  const std::string name(command.name);
  try {
    return command.run(args);
  } catch (const UsageError& e) {
    printLine("wobbleforge-cli " + name + ": " + e.what());
    std::fprintf(stderr, "try: wobbleforge-cli %s --help\n", name.c_str());
    return kExitUsage;
  } catch (const std::bad_alloc&) {
    std::fprintf(stderr, "wobbleforge-cli %s: out of memory\n", name.c_str());
    return kExitFailure;
  }
}

}  // namespace wf::cli
