/*
 * Finds the font and the folders that the texture operations read from. Fonts are looked for in
 * the program's resource folder first and in the user's data folder second; keepFontForPacks
 * copies a font into the latter, where chooseFont finds it by name later.
 */
#include "workspace/resources.h"

#include "base/file_io.h"
#include "base/file_names.h"
#include "base/user_folders.h"
#include "model/workspace.h"
#include "texgen/font.h"

namespace wf {

namespace fs = std::filesystem;

std::optional<fs::path> resourceFolder() {
  std::error_code ec;
  const fs::path exeFolder = fs::read_symlink("/proc/self/exe", ec).parent_path();
  // Tested before the loop, because is_regular_file uses `ec` again.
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
  // A chosen font has no fallback: a failure is returned in `loaded`, with the file's path put
  // before the message.
  if (chosen) {
    choice.loaded = loadFont(gen, *chosen);
    if (choice.loaded.ok) {
      choice.used = chosen->string();
    } else {
      choice.loaded.message = chosen->string() + ": " + choice.loaded.message;
    }
    return choice;
  }
  // From here on `loaded` stays a success; trouble with the named or the default font is told only
  // in the notes.
  choice.loaded = Result::success();
  const std::optional<fs::path> folder = resourceFolder();
  if (!named.empty() && named != kDefaultFontFile) {
    // A font the pack names is looked for beside the program, then in the user's data folder; one
    // that cannot be used costs the pack its own font, not the load.
    Result usable = checkSafeName(named, true);
    // The name comes from the pack, so it is checked before it is joined to a folder.
    if (usable.ok) {
      std::optional<fs::path> found;
      std::error_code ec;
      for (const fs::path& place : {folder.value_or(fs::path()), userDataFolder()}) {
        // An empty place stands for a missing resource folder. Without this test the name alone
        // would be looked up in the current directory.
        if (!place.empty() && fs::is_regular_file(place / named, ec)) {
          found = place / named;
          break;
        }
      }
      usable = found ? loadFont(gen, *found)
                     : Result::failure("no such file beside the program or in " +
                                       userDataFolder().string());
    }
    if (usable.ok) {
      choice.used = named;
      return choice;
    }
    note("font " + std::string(named) + " cannot be used (" + usable.message +
         "); the default font is used");
  }
  if (!folder) {
    note("no font found; \"DrwTxt\" draws nothing");
    return choice;
  }
  const Result fallback = loadFont(gen, *folder / kDefaultFontFile);
  if (fallback.ok) {
    choice.used = kDefaultFontFile;
  } else {
    note("the default font cannot be read (" + fallback.message + ")");
  }
  return choice;
}

Result keepFontForPacks(const fs::path& file) {
  std::error_code ec;
  const fs::path name = file.filename();
  for (const fs::path& place : {resourceFolder().value_or(fs::path()), userDataFolder()}) {
    // Compares the files themselves, not their paths, so a font already in place is not copied
    // onto itself. Another file of the same name does not count, and the copy below replaces it in
    // the user's folder.
    if (!place.empty() && fs::equivalent(file, place / name, ec)) return Result::success();
  }
  const FileContents bytes = readWholeFile(file);
  if (!bytes.ok) return bytes;
  // An existing folder is no error, and success clears what the loop left in `ec`.
  fs::create_directories(userDataFolder(), ec);
  if (ec)
    return Result::failure("cannot create " + userDataFolder().string() + ": " + ec.message());
  return writeFileAtomically(userDataFolder() / name, bytes.bytes);
}

void setDataFolders(TextureGenerator& gen, const std::optional<fs::path>& besideFile) {
  // Assigning starts the list afresh, so repeated calls do not pile up folders.
  gen.dataFolders = {userDataFolder().string()};
  // Made absolute first, since a bare file name has an empty parent path.
  if (besideFile) gen.dataFolders.push_back(fs::absolute(*besideFile).parent_path().string());
}

}  // namespace wf
