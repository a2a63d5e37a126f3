#pragma once
// Runs one command with the CLI's handling of what ends it early: a usage error (exit 2, with a
// pointer to the command's help), and exhausted memory or a thread the system would not start
// (exit 1, said as such). The CLI and its video helper
// share it.

#include <span>
#include <string>

#include "cli/commands.h"

namespace wf::cli {

int runGuarded(const Command& command, std::span<const std::string> args);

}  // namespace wf::cli
