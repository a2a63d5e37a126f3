#include "workspace/resources.h"

#include "base/file_io.h"
#include "base/file_names.h"
#include "base/user_folders.h"
#include "texgen/font.h"
#include "workspace/workspace.h"

namespace wf {

namespace fs = std::filesystem;

std::optional<fs::path> resourceFolder() {
  std::error_code ec;
  const fs::path exeFolder = fs::read_symlink("/proc/self/exe", ec).parent_path();
  if (ec) return std::nullopt;
  for (const fs::path& folder : {exeFolder, exeFolder / ".." / "share" / "wobbleforge"}) {
    if (fs::is_regular_file(folder / kDefaultFontFile, ec)) return folder;
  }
  return std::nullopt;
}

Result loadFont(TextureGenerator& gen, const fs::path& file) {
  const FileContents bytes = readWholeFile(file);
  if (!bytes.ok) return bytes;
  return parseFont(bytes.bytes, gen.font);
}

FontChoice chooseFont(TextureGenerator& gen, const std::optional<fs::path>& chosen,
                      std::string_view named) {
  FontChoice choice;
  auto note = [&](std::string message) {
    choice.notes.push_back({Diagnostic::Severity::kWarning, 0, std::move(message)});
  };
  if (chosen) {
    choice.loaded = loadFont(gen, *chosen);
    if (choice.loaded.ok) {
      choice.used = chosen->string();
    } else {
      choice.loaded.message = chosen->string() + ": " + choice.loaded.message;
    }
    return choice;
  }
  choice.loaded = Result::success();
  const std::optional<fs::path> folder = resourceFolder();
  if (!folder) {
    note("no font found; \"DrwTxt\" draws nothing");
    return choice;
  }
  if (!named.empty() && named != kDefaultFontFile) {
    // A font the pack names that cannot be used costs the pack its own font, not the load.
    Result usable = checkSafeName(named, true);
    std::error_code ec;
    if (usable.ok && !fs::is_regular_file(*folder / named, ec)) {
      usable = Result::failure("no such file beside the program");
    }
    if (usable.ok) usable = loadFont(gen, *folder / named);
    if (usable.ok) {
      choice.used = named;
      return choice;
    }
    note("font " + std::string(named) + " cannot be used (" + usable.message +
         "); the default font is used");
  }
  const Result fallback = loadFont(gen, *folder / kDefaultFontFile);
  if (fallback.ok) {
    choice.used = kDefaultFontFile;
  } else {
    note("the default font cannot be read (" + fallback.message + ")");
  }
  return choice;
}

void setDataFolders(TextureGenerator& gen, const std::optional<fs::path>& besideFile) {
  gen.dataFolders = {userDataFolder()};
  if (besideFile) gen.dataFolders.push_back(fs::absolute(*besideFile).parent_path());
}

}  // namespace wf
