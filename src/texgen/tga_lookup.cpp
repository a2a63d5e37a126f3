#include "texgen/tga_lookup.h"

namespace wf {

TgaLookup findTgaFile(const TextureGenerator& gen, std::string_view name) {
  if (name.empty()) return {std::nullopt, "the texture has no name to load a file by"};
  const std::filesystem::path relative(name);
  if (relative.is_absolute() || relative.has_root_name() || relative.has_root_directory()) {
    return {std::nullopt, "\"" + std::string(name) + "\" is not a relative file name"};
  }
  for (const auto& part : relative) {
    if (part == "..") return {std::nullopt, "\"" + std::string(name) + "\" leaves its folder"};
  }
  for (const std::filesystem::path& folder : gen.dataFolders) {
    std::error_code ec;
    const std::filesystem::path candidate = folder / relative;
    if (std::filesystem::is_regular_file(candidate, ec)) return {candidate, {}};
  }
  return {std::nullopt, "no file \"" + std::string(name) + "\" in the data folders"};
}

}  // namespace wf
