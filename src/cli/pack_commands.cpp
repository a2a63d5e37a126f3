// The commands that work on whole packs: info, resave, export, stats, merge.

#include <cstdio>
#include <memory>

#include "base/file_io.h"
#include "base/printable.h"
#include "cli/arguments.h"
#include "cli/commands.h"
#include "cli/workspace_input.h"
#include "pack/complex_pack.h"
#include "pack/header_export.h"
#include "pack/pack_merge.h"
#include "pack/statistics.h"

namespace wf::cli {

namespace {

// For the commands that write a file; info and stats print to stdout and so refuse -o as unknown.
constexpr OptionSpec kOutputOptions[] = {{"-o", true}, {"--font", true}};
constexpr OptionSpec kFontOption[] = {{"--font", true}};

// The one positional argument: the pack.
std::string onePack(const Arguments& arguments, const char* command) {
  // The command's name is passed in so the usage error can say which command was misused.
  if (arguments.positional().size() != 1)
    throw UsageError(std::string(command) + " wants one pack");
  return arguments.positional()[0];
}

// Turns a write's result into the exit status, reporting a failure against the output file, not
// the pack that was read.
int saved(const std::string& output, const Result& written) {
  return written.ok ? kExitOk : reportFailure(output, written.message);
}

// Walks the loaded workspace section by section and prints to stdout; nothing is changed or
// written. Only loading can fail, so once the pack is open the status is 0.
int runInfo(std::span<const std::string> args) {
  const Arguments arguments(args, kFontOption);
  const std::string file = onePack(arguments, "info");
  auto ws = std::make_unique<Workspace>();
  if (!openPackFile(*ws, file, arguments.value("--font"))) return kExitFailure;
  // Every name comes from a file: printed with visible escapes, never as terminal controls.
  std::printf("pack: %s\nfont: %s\n", printable(file).c_str(), printable(ws->fontFileName).c_str());
  std::printf("scenes: %d\n", ws->scenes.sceneCount);
  for (int s = 0; s < ws->scenes.sceneCount; ++s) {
    const Scene& scene = ws->scenes.scenes[s];
    int modifiers = 0, leaders = 0;
    for (int i = 0; i < scene.objectCount; ++i) {
      modifiers += scene.modifiers[i].count;
      // The comparison adds 1 for each object with a nonzero clone count, so this counts leaders,
      // not their clones.
      leaders += scene.clones[i].cloneCount != 0;
    }
    std::printf("  scene %d: %d objects, %d modifiers, %d clone leaders\n", s, scene.objectCount,
                modifiers, leaders);
  }
  std::printf("textures with commands:\n");
  const TextureStore& store = ws->textures.store;
  for (int t = 0; t < kTextureSlotCount; ++t) {
    const TextureSlot slot = store.storedSlot(t);
    // A slot with a single command is treated as having none, and the count printed below leaves
    // that one out too: a commandCount of 5 is shown as 4, and 1 is not listed.
    if (slot.commandCount <= 1) continue;
    // A slot without a name shows its number in the name column, so the column is never blank.
    const std::string name =
        slot.nameView().empty() ? std::to_string(t) : printable(slot.nameView());
    std::printf("  %3d %-20s size %4d, %d commands\n", t, name.c_str(), slot.size,
                slot.commandCount - 1);
  }
  // Marked over all scenes first and printed afterwards, so a material shared by several objects
  // or scenes appears once, in ascending order.
  bool usedMaterials[kMaterialCount] = {};
  for (int s = 0; s < ws->scenes.sceneCount; ++s) {
    const Scene& scene = ws->scenes.scenes[s];
    for (int i = 0; i < scene.objectCount; ++i) usedMaterials[scene.objects[i].material] = true;
  }
  std::printf("materials in use:");
  for (int m = 0; m < kMaterialCount; ++m) {
    if (usedMaterials[m])
      std::printf(" %d%s%s", m, ws->materials.materials[m].name[0] ? "=" : "",
                  printable(ws->materials.materials[m].name.data()).c_str());
  }
  // lastRow stays -1 when no row is in use, and the summary then reads "0 (last -1)".
  int rows = 0, lastRow = -1;
  for (int r = 0; r < kPlayedRows; ++r) {
    // The comma joins both updates into one statement under the if; split into two without braces,
    // lastRow would advance on empty rows as well.
    if (ws->track.rows[r].command != kCmdEmpty) ++rows, lastRow = r;
  }
  std::printf("\ntrack rows in use: %d (last %d)\nmusic: %s\n", rows, lastRow,
              printable(ws->track.soundName()).c_str());
  return kExitOk;
}

int runResave(std::span<const std::string> args) {
  const Arguments arguments(args, kOutputOptions);
  const std::string file = onePack(arguments, "resave");
  // Read before the pack is opened, so a forgotten -o costs no loading.
  const std::string output = arguments.required("-o");
  auto ws = std::make_unique<Workspace>();
  if (!openPackFile(*ws, file, arguments.value("--font"))) return kExitFailure;
  // Saving needs the command lists only: nothing is regenerated.
  return saved(output, savePack(*ws, output));
}

int runExport(std::span<const std::string> args) {
  const Arguments arguments(args, kOutputOptions);
  const std::string file = onePack(arguments, "export");
  const std::string output = arguments.required("-o");
  auto ws = std::make_unique<Workspace>();
  if (!openPackFile(*ws, file, arguments.value("--font"))) return kExitFailure;
  // writeHeader produces the complete text first, and only then is the output file touched.
  return saved(output, writeFileAtomically(output, writeHeader(*ws)));
}

int runStats(std::span<const std::string> args) {
  const Arguments arguments(args, kFontOption);
  const std::string file = onePack(arguments, "stats");
  auto ws = std::make_unique<Workspace>();
  if (!openPackFile(*ws, file, arguments.value("--font"))) return kExitFailure;
  // The text is passed as an argument, not as the format, so percent signs in it are printed as
  // they are.
  std::printf("%s\n", statisticsText(*ws).c_str());
  return kExitOk;
}

// Both packs go through the same workspace, one after the other, so the order of steps matters:
// load OPEN, take a copy of it, load CHOSEN over it, append the copy. The --font value applies to
// both loads.
int runMerge(std::span<const std::string> args) {
  const Arguments arguments(args, kOutputOptions);
  if (arguments.positional().size() != 2) throw UsageError("merge wants two packs");
  const std::string& open = arguments.positional()[0];
  const std::string& chosen = arguments.positional()[1];
  const std::string output = arguments.required("-o");
  auto ws = std::make_unique<Workspace>();
  if (!openPackFile(*ws, open, arguments.value("--font"))) return kExitFailure;
  // Has to happen before the second load, which reuses the workspace that still holds OPEN.
  const auto kept = takeMergeCopy(*ws);
  if (!openPackFile(*ws, chosen, arguments.value("--font"))) return kExitFailure;
  // The returned offsets tell where OPEN's scenes, materials and textures now begin behind
  // CHOSEN's.
  const MergeOffsets offsets = appendMergeCopy(*ws, *kept);
  // Goes to stderr, and before saving: seeing this line does not mean the result was written,
  // which the exit status tells.
  printLine("merged: " + open + "'s scenes from " + std::to_string(offsets.scenes) +
            ", materials from " + std::to_string(offsets.materials) + ", textures from " +
            std::to_string(offsets.textures));
  return saved(output, savePack(*ws, output));
}

}  // namespace

// The help strings end in a newline of their own, because main writes them out unchanged.
const Command kInfoCommand = {
    "info", "summarise a pack (.wsc)",
    "usage: wobbleforge-cli info PACK.wsc [--font FILE]\n"
    "\n"
    "Prints the scenes and their objects, the textures with commands, the\n"
    "materials in use, the track rows in use and the music file.\n",
    runInfo};

const Command kResaveCommand = {
    "resave", "load a pack and save it again",
    "usage: wobbleforge-cli resave PACK.wsc -o OUT.wsc [--font FILE]\n"
    "\n"
    "Loads the pack (regenerating its textures) and saves it the way the\n"
    "editor's \"Save pack\" does.\n",
    runResave};

const Command kExportCommand = {
    "export", "write a pack as the C header for the intro's player",
    "usage: wobbleforge-cli export PACK.wsc -o OUT.h [--font FILE]\n"
    "\n"
    "Writes the textures the scenes reach, the parameter counts, the track,\n"
    "materials, cameras and geometry as C arrays (\"Make *.h\").\n",
    runExport};

const Command kStatsCommand = {
    "stats", "list the operations, kinds and modifiers a pack leaves unused",
    "usage: wobbleforge-cli stats PACK.wsc [--font FILE]\n"
    "\n"
    "Prints the statistics text: unused texture commands, object kinds 0 to 21\n"
    "and modifier types 0 to 62.\n",
    runStats};

// The order of the two packs matters: CHOSEN keeps its indices and OPEN's are the ones shifted.
const Command kMergeCommand = {
    "merge", "merge two packs as \"Merge packs\" does",
    "usage: wobbleforge-cli merge OPEN.wsc CHOSEN.wsc -o OUT.wsc [--font FILE]\n"
    "\n"
    "Opens OPEN, then merges CHOSEN as the editor's \"Merge packs\" does: CHOSEN is\n"
    "loaded and OPEN's scenes, textures and materials are appended behind its own,\n"
    "their indices shifted. The result is saved to OUT.\n",
    runMerge};

}  // namespace wf::cli
