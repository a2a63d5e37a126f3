#include "texgen/tga_lookup.h"

#include "base/file_names.h"

namespace wf {

namespace {

namespace fs = std::filesystem;

bool isInside(const fs::path& file, const fs::path& folder) {
  auto part = file.begin();
  for (const fs::path& step : folder) {
    if (part == file.end() || *part != step) return false;
    ++part;
  }
  return part != file.end();
}

}  // namespace

Outcome<std::filesystem::path> findTgaFile(const TextureGenerator& gen, std::string_view name) {
  if (name.empty()) return {Result::failure("the texture has no name to load a file by"), {}};
  if (const Result safe = checkSafeName(name, false); !safe.ok) return {safe, {}};
  const fs::path relative(name);
  std::string problem = "no file \"" + std::string(name) + "\" in the data folders";
  for (const fs::path folder : gen.dataFolders) {
    // Symbolic links are resolved first: a link beside the script, or a linked folder, must not
    // carry the read outside the folder the name was looked up in.
    std::error_code ec;
    const fs::path realFolder = fs::canonical(folder, ec);
    if (ec) continue;
    const fs::path real = fs::canonical(realFolder / relative, ec);
    if (ec) continue;
    if (!isInside(real, realFolder)) {
      problem = "\"" + std::string(name) + "\" leads outside its folder through a link";
      continue;
    }
    if (fs::is_regular_file(real, ec)) return {Result::success(), real};
  }
  return {Result::failure(problem), {}};
}

}  // namespace wf
