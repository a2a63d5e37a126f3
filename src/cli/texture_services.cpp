#include "cli/texture_services.h"

#include <cstdio>
#include <filesystem>

#include "app/workspace.h"
#include "base/file_io.h"
#include "base/file_names.h"
#include "base/user_folders.h"
#include "cli/arguments.h"
#include "texgen/font.h"

namespace wf::cli {

namespace {

namespace fs = std::filesystem;

// Beside the executable in the build tree, under share/ once installed.
std::optional<fs::path> resourceFolder() {
  std::error_code ec;
  const fs::path exeFolder = fs::read_symlink("/proc/self/exe", ec).parent_path();
  if (ec) return std::nullopt;
  for (const fs::path& folder : {exeFolder, exeFolder / ".." / "share" / "wobbleforge"}) {
    if (fs::is_regular_file(folder / kDefaultFontFile, ec)) return folder;
  }
  return std::nullopt;
}

bool loadFont(TextureGenerator& gen, const fs::path& font) {
  const FileContents bytes = readWholeFile(font);
  const std::string problem = bytes.ok ? parseFont(bytes.bytes, gen.font) : bytes.error;
  if (problem.empty()) return true;
  reportFailure(font.string(), problem);
  return false;
}

}  // namespace

bool attachTextureServices(TextureGenerator& gen, const std::optional<std::string>& fontFile,
                           const std::string& inputFile, const std::string& packFont) {
  gen.dataFolders = {userDataFolder(), fs::absolute(inputFile).parent_path()};
  if (fontFile) return loadFont(gen, *fontFile);
  const std::optional<fs::path> folder = resourceFolder();
  if (!folder) {
    std::fprintf(stderr, "wobbleforge-cli: warning: no font found; \"DrwTxt\" draws nothing\n");
    return true;
  }
  if (!packFont.empty() && packFont != kDefaultFontFile) {
    const std::string refused = refuseUnsafeName(packFont, true);
    std::error_code ec;
    if (refused.empty() && fs::is_regular_file(*folder / packFont, ec)) {
      return loadFont(gen, *folder / packFont);
    }
    std::fprintf(stderr, "%s: warning: font %s cannot be used (%s); the default font is used\n",
                 inputFile.c_str(), packFont.c_str(),
                 refused.empty() ? "no such file beside the program" : refused.c_str());
  }
  return loadFont(gen, *folder / kDefaultFontFile);
}

void reportOperationMessages(TextureGenerator& gen, const std::string& file) {
  for (const std::string& message : gen.messages) {
    std::fprintf(stderr, "%s: warning: %s\n", file.c_str(), message.c_str());
  }
  gen.messages.clear();
}

}  // namespace wf::cli
