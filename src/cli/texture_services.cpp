/*
 * Gives the texture generator its data folders and its font, and prints the messages its
 * operations leave behind. The font is looked for in a fixed order: the one the user names, the
 * one the pack names, then the default. Only the first and last can make the call fail; a missing
 * resource folder or a bad pack font gives a warning.
 */
#include "cli/texture_services.h"

#include <cstdio>
#include <filesystem>

#include "workspace/workspace.h"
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
  // The path is empty when the link cannot be read; ec is checked before it is used.
  const fs::path exeFolder = fs::read_symlink("/proc/self/exe", ec).parent_path();
  if (ec) return std::nullopt;
  for (const fs::path& folder : {exeFolder, exeFolder / ".." / "share" / "wobbleforge"}) {
    if (fs::is_regular_file(folder / kDefaultFontFile, ec)) return folder;
  }
  return std::nullopt;
}

// Empty when the font was read, otherwise why not.
std::string readFontFile(TextureGenerator& gen, const fs::path& font) {
  const FileContents bytes = readWholeFile(font);
  // An empty string from parseFont means success, the same convention as this function's own
  // result.
  return bytes.ok ? parseFont(bytes.bytes, gen.font) : bytes.error;
}

bool loadFont(TextureGenerator& gen, const fs::path& font) {
  const std::string problem = readFontFile(gen, font);
  if (problem.empty()) return true;
  reportFailure(font.string(), problem);
  return false;
}

}  // namespace

bool attachTextureServices(TextureGenerator& gen, const std::optional<std::string>& fontFile,
                           const std::string& inputFile, const std::string& packFont) {
  // Made absolute first, because a bare name such as "a.wtx" has an empty parent path.
  gen.dataFolders = {userDataFolder(), fs::absolute(inputFile).parent_path()};
  if (fontFile) return loadFont(gen, *fontFile);
  const std::optional<fs::path> folder = resourceFolder();
  if (!folder) {
    printLine("wobbleforge-cli: warning: no font found; \"DrwTxt\" draws nothing");
    return true;
  }
  if (!packFont.empty() && packFont != kDefaultFontFile) {
    // A font the pack names that cannot be used costs the pack its own font, not the load.
    std::string problem = refuseUnsafeName(packFont, true);
    std::error_code ec;
    // Each check runs only while problem is still empty, so the warning names the first reason
    // found.
    if (problem.empty() && !fs::is_regular_file(*folder / packFont, ec)) {
      problem = "no such file beside the program";
    }
    if (problem.empty()) problem = readFontFile(gen, *folder / packFont);
    if (problem.empty()) return true;
    warn(inputFile, "font " + packFont + " cannot be used (" + problem +
                        "); the default font is used");
  }
  return loadFont(gen, *folder / kDefaultFontFile);
}

void reportOperationMessages(TextureGenerator& gen, const std::string& file) {
  for (const std::string& message : gen.messages) {
    warn(file, message);
  }
  // Cleared so that a later call does not print the same messages again.
  gen.messages.clear();
}

}  // namespace wf::cli
