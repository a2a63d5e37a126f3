#include "intro/intro_music.h"

#include "base/file_io.h"
#include "music/song_readers.h"
#include "music/song_store.h"
#include "timeline/track.h"

namespace wf::intro {

IntroMusic introMusicOf(const Workspace& ws, const std::filesystem::path& packFolder) {
  const std::filesystem::path file = soundFilePath(ws.track, packFolder);
  if (file.empty()) return {};
  FileContents contents = readWholeFile(file);
  if (!contents.ok)
    return {{}, "its music " + file.string() + " cannot be read (" + contents.message + ")"};
  music::SongRead read = music::readSong(
      {reinterpret_cast<const uint8_t*>(contents.bytes.data()), contents.bytes.size()});
  if (!read.song) {
    return {{}, "its music " + file.string() + " cannot be played by the intro: " + read.problem};
  }
  music::stripSong(*read.song);
  return {music::storeSong(*read.song), {}};
}

}  // namespace wf::intro
