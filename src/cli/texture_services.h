#pragma once
// What the CLI gives the texture operations: the font "DrwTxt" draws with and the folders
// "LoadTGA" may read from.

#include <optional>
#include <string>

#include "texgen/texture_generator.h"

namespace wf::cli {

// Loads the font: FONT when given, else `packFont` (a bare file name from a pack) from the folder
// of the installed resources, else the installed default font. Sets the data folders: the user's
// data folder, then the folder of `inputFile`. False, with the reason on stderr, when an
// explicitly named font cannot be used.
bool attachTextureServices(TextureGenerator& gen, const std::optional<std::string>& fontFile,
                           const std::string& inputFile, const std::string& packFont = {});

// Prints, as warnings about `file`, what operations could not do, and clears the list.
void reportOperationMessages(TextureGenerator& gen, const std::string& file);

}  // namespace wf::cli
