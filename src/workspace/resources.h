#pragma once
// What the texture operations read besides the workspace: the font "DrwTxt" draws with and the
// folders "LoadTGA" may read from. The editor and the CLI set them up the same way.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "base/diagnostic.h"
#include "base/result.h"
#include "texgen/texture_generator.h"

namespace wf {

// The read-only resources (fonts, the manual): beside the executable in the build tree, under
// share/wobbleforge once installed. Nothing when neither holds the default font.
std::optional<std::filesystem::path> resourceFolder();

// Reads a font file into the generator; on failure the font stays as it was.
Result loadFont(TextureGenerator& gen, const std::filesystem::path& file);

// Loads the font for a pack or script: `chosen` (a file the user named) when given, which must
// load; else `named` (the bare file name a pack stores) from the resource folder or the user's
// data folder, falling back to the default font with a warning when it cannot be used. The
// workspace keeps the pack's name either way, so saving the pack gives back the same bytes.
struct FontChoice {
  Result loaded;      // fails only for a chosen font that cannot be read
  std::string used;   // the file "DrwTxt" draws with; empty when no font could be had
  Diagnostics notes;  // why the named font was not used
};
FontChoice chooseFont(TextureGenerator& gen, const std::optional<std::filesystem::path>& chosen,
                      std::string_view named);

// Keeps a copy of a font the user chose in the user's data folder, where packs naming it find it
// again. Nothing to do when it is there already or beside the program.
Result keepFontForPacks(const std::filesystem::path& file);

// "LoadTGA" reads from the user's data folder, then from `besideFile`'s folder when given.
void setDataFolders(TextureGenerator& gen, const std::optional<std::filesystem::path>& besideFile);

}  // namespace wf
