/*
 * Renders one texture to PNG, from a texture script or from one slot of a pack. The file is read
 * once, and its content, not its extension, decides which loader gets the bytes. Both ways leave
 * the chosen texture as the store's working one, so the rest is shared: set live mode and clock,
 * regenerate, then write one stage.
 */
#include <memory>

#include "base/file_io.h"
#include "cli/arguments.h"
#include "cli/commands.h"
#include "cli/png_file.h"
#include "cli/workspace_input.h"
#include "texgen/executor.h"

namespace wf::cli {

namespace {

// The flag beside each name tells whether the option takes a value; those marked false are read
// with flag() below.
constexpr OptionSpec kOptions[] = {{"-o", true},      {"--stage", true},   {"--live", false},
                                   {"--clock", true}, {"--opaque", false}, {"--bottom-up", false},
                                   {"--font", true},  {"--slot", true}};

int runTexture(std::span<const std::string> args) {
  const Arguments arguments(args, kOptions);
  if (arguments.positional().size() != 1) throw UsageError("texture wants one script file");
  const std::string& file = arguments.positional()[0];
  const std::string output = arguments.required("-o");

  auto workspace = std::make_unique<Workspace>();
  TextureGenerator& textures = workspace->textures;
  const FileContents contents = readWholeFile(file);
  if (!contents.ok) return reportFailure(file, contents.message);
  if (looksLikePack(contents.bytes)) {
    if (!openPackBytes(*workspace, file, contents.bytes, arguments.value("--font"))) {
      return kExitFailure;
    }
    // Only the chosen slot is regenerated: without a device, "RenderScene" draws nothing, so no
    // other slot can change its picture.
    textures.store.switchSlot(arguments.intValue("--slot", 0, kTextureSlotCount - 1).value_or(0));
  } else {
    // A script fills a single slot, so a slot number is refused even when it is 0.
    if (arguments.value("--slot")) throw UsageError("--slot needs a pack");
    const std::optional<std::string> font = arguments.value("--font");
    const OpenReport read =
        openTextureScript(*workspace, file, contents.bytes,
                          font ? std::optional<std::filesystem::path>(*font) : std::nullopt);
    // A rejected script stops here, before anything is regenerated or written.
    if (!reportOpen(file, read)) return kExitFailure;
  }
  // Both settings must be in place before regenerate(), because the animation commands read them
  // while the command list runs.
  textures.liveMode = arguments.flag("--live");
  textures.clock = arguments.doubleValue("--clock").value_or(0.0);
  regenerate(textures, workspace->random);
  // Warnings are printed but do not stop the command; the picture is still written.
  reportDiagnostics(file, textures.warnings);

  TextureStore& store = textures.store;
  // Stages past those that fit the store at this size were never made.
  const int lastStage = store.lastStage();
  // The upper limit is known only once the texture is loaded, so --stage is checked this late.
  // Without the option, the stage the texture itself marks as shown is written.
  const int stage = arguments.intValue("--stage", 0, lastStage).value_or(store.working.shownStage);
  // Textures are square, so size serves as both width and height. The two flags are matched to
  // PngOptions by position, opaque then bottomUp; both are bool, so a swap would still compile.
  const Result written =
      writePng(output, store.stage(stage), store.working.size, store.working.size,
               {arguments.flag("--opaque"), arguments.flag("--bottom-up")});
  if (!written.ok) return reportFailure(output, written.message);
  return kExitOk;
}

}  // namespace

const Command kTextureCommand = {
    "texture", "render a texture script (.wtx) to PNG",
    "usage: wobbleforge-cli texture FILE.wtx -o OUT.png [--stage K] [--live] [--clock T]\n"
    "                             [--opaque] [--bottom-up] [--font FILE.wbmp]\n"
    "       wobbleforge-cli texture PACK.wsc --slot N -o OUT.png [same options]\n"
    "\n"
    "Reads the script into texture slot 0 (or loads the pack and takes its slot N), runs the\n"
    "command list and writes the final picture as PNG (row 0 at the top).\n"
    "\n"
    "  -o OUT.png   where to write the picture\n"
    "  --stage K    write stage K instead (0 is the empty base, K the picture after command K)\n"
    "  --live       live texture mode: the animation commands act\n"
    "  --clock T    the animation clock the animation commands read (default 0)\n"
    "  --opaque     write alpha 255 instead of the pixels' alpha, for viewing\n"
    "  --bottom-up  write the last row first, as the texture view shows textures (text upright)\n"
    "  --font FILE  the font \"DrwTxt\" draws with (default: the installed ziviz.wbmp)\n"
    "\n"
    "\"LoadTGA\" reads the file named by the texture's name, a relative name without \"..\",\n"
    "from the user's data folder ($XDG_DATA_HOME/wobbleforge) or the script's folder.\n",
    runTexture};

}  // namespace wf::cli
