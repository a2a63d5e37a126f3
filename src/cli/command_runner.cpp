#include "cli/command_runner.h"

#include <cstdio>
#include <new>
#include <system_error>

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
  } catch (const std::system_error& e) {
    // A thread the system could not start: with no memory left for its stack, mostly.
    printLine("wobbleforge-cli " + name + ": the system refused a thread (" + e.what() +
              "); memory or the process limit may be exhausted");
    return kExitFailure;
  }
}

}  // namespace wf::cli
