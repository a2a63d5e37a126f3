#include "intro/intro_music.h"

#include "base/file_io.h"
#include "intro/module_replayer.h"
#include "timeline/track.h"

namespace wf::intro {

IntroMusic introMusicOf(const Workspace& ws, const std::filesystem::path& packFolder) {
  const std::filesystem::path file = soundFilePath(ws.track, packFolder);
  if (file.empty()) return {};
  FileContents contents = readWholeFile(file);
  if (!contents.ok) {
    return {{},
            "the intro is silent: its music " + file.string() + " cannot be read (" +
                contents.message + ")"};
  }
  const auto* bytes = reinterpret_cast<const uint8_t*>(contents.bytes.data());
  if (!ModuleReplayer::open({bytes, contents.bytes.size()}, kReplayRate)) {
    return {{},
            "the intro is silent: its replayer plays four-channel MOD music, and " + file.string() +
                " is none"};
  }
  return {std::move(contents.bytes), {}};
}

}  // namespace wf::intro
