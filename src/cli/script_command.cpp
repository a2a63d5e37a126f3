/*
 * Reads a texture script into a fresh workspace and saves it again from there, so the output is
 * built from the parsed commands and not from the input text. Nothing is rendered on the way.
 */
#include <memory>

#include "base/file_io.h"
#include "cli/arguments.h"
#include "cli/commands.h"
#include "cli/workspace_input.h"

namespace wf::cli {

namespace {

constexpr OptionSpec kOptions[] = {{"-o", true}};

int runScript(std::span<const std::string> args) {
  const Arguments arguments(args, kOptions);
  if (arguments.positional().size() != 1) throw UsageError("script wants one script file");
  const std::string& file = arguments.positional()[0];
  const std::string output = arguments.required("-o");

  const FileContents contents = readWholeFile(file);
  if (!contents.ok) return reportFailure(file, contents.message);
  auto workspace = std::make_unique<Workspace>();
  // A script that reportOpen rejects ends the command here, before the output file is touched.
  if (!reportOpen(file, openTextureScript(*workspace, file, contents.bytes))) return kExitFailure;
  const Result written = saveTextureScript(*workspace, output);
  if (!written.ok) return reportFailure(output, written.message);
  return kExitOk;
}

}  // namespace

// The help text promises slot 0, which a new workspace is expected to have selected.
const Command kScriptCommand = {
    "script", "read a texture script and write it back in canonical form",
    "usage: wobbleforge-cli script FILE.wtx -o OUT.wtx\n"
    "\n"
    "Reads the script into texture slot 0 and writes it again as the editor saves it.\n",
    runScript};

}  // namespace wf::cli
