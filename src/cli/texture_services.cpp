#include "cli/texture_services.h"

#include <cstdio>
#include <filesystem>

#include "base/file_io.h"
#include "base/user_folders.h"
#include "cli/arguments.h"
#include "texgen/font.h"

namespace wf::cli {

namespace {

namespace fs = std::filesystem;

constexpr const char* kFontFileName = "ziviz.wbmp";

// Beside the executable in the build tree, under share/ once installed.
std::optional<fs::path> installedFont() {
  std::error_code ec;
  const fs::path exeFolder = fs::read_symlink("/proc/self/exe", ec).parent_path();
  if (ec) return std::nullopt;
  for (const fs::path& candidate :
       {exeFolder / kFontFileName, exeFolder / ".." / "share" / "wobbleforge" / kFontFileName}) {
    if (fs::is_regular_file(candidate, ec)) return candidate;
  }
  return std::nullopt;
}

}  // namespace

bool attachTextureServices(TextureGenerator& gen, const std::optional<std::string>& fontFile,
                           const std::string& inputFile) {
  gen.dataFolders = {userDataFolder(), fs::absolute(inputFile).parent_path()};
  const std::optional<fs::path> font = fontFile ? fs::path(*fontFile) : installedFont();
  if (!font) {
    std::fprintf(stderr, "wobbleforge-cli: warning: no font found; \"DrwTxt\" draws nothing\n");
    return true;
  }
  const FileContents bytes = readWholeFile(*font);
  const std::string problem = bytes.ok ? parseFont(bytes.bytes, gen.font) : bytes.error;
  if (problem.empty()) return true;
  reportFailure(font->string(), problem);
  return false;
}

void reportOperationMessages(TextureGenerator& gen, const std::string& file) {
  for (const std::string& message : gen.messages) {
    std::fprintf(stderr, "%s: warning: %s\n", file.c_str(), message.c_str());
  }
  gen.messages.clear();
}

}  // namespace wf::cli
