#include "texgen/tga_lookup.h"

#include "base/file_names.h"

namespace wf {

TgaLookup findTgaFile(const TextureGenerator& gen, std::string_view name) {
  if (name.empty()) return {std::nullopt, "the texture has no name to load a file by"};
  if (std::string refused = refuseUnsafeName(name, false); !refused.empty()) {
    return {std::nullopt, refused};
  }
  const std::filesystem::path relative(name);
  for (const std::filesystem::path& folder : gen.dataFolders) {
    std::error_code ec;
    const std::filesystem::path candidate = folder / relative;
    if (std::filesystem::is_regular_file(candidate, ec)) return {candidate, {}};
  }
  return {std::nullopt, "no file \"" + std::string(name) + "\" in the data folders"};
}

}  // namespace wf
