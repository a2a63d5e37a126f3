/*
 * Reads the two files that go with a workspace, its sample pack and its track's music, and matches
 * the music's sounds to the samples. The match is made against ws.samples as it stands, so it has
 * to be made again after another sample pack is opened.
 */
#include "workspace/music_sounds.h"

#include <system_error>

#include "base/file_io.h"
#include "music/song_readers.h"
#include "timeline/track.h"

namespace wf {

OpenReport openSamplePackBeside(Workspace& ws, const std::filesystem::path& pack) {
  const std::filesystem::path beside = samplePackBeside(pack);
  std::error_code ec;
  // With `ec` a path that cannot be examined counts as absent instead of throwing.
  if (!std::filesystem::is_regular_file(beside, ec)) return {};
  const FileContents contents = readWholeFile(beside);
  if (!contents.ok) {
    OpenReport report;
    report.diagnostics.push_back({Diagnostic::Severity::kProblem, 0, contents.message});
    return report;
  }
  return openSamples(ws, beside, contents.bytes);
}

void findMusicSounds(Workspace& ws, const std::filesystem::path& packFolder) {
  const std::filesystem::path file = soundFilePath(ws.track, packFolder);
  const FileContents contents = file.empty() ? FileContents{} : readWholeFile(file);
  if (!contents.ok) {
    ws.musicSounds = {};
    return;
  }
  const music::SongRead read = music::readSong(
      {reinterpret_cast<const uint8_t*>(contents.bytes.data()), contents.bytes.size()});
  // The right side is complete before the assignment, so soundsOfSong still sees the earlier
  // matches.
  ws.musicSounds = {file.string(), music::soundsOfSong(read, ws.samples, ws.musicSounds, file.string())};
}

}  // namespace wf
