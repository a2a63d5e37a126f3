/*
 * Turns the track's sound file into the stored song an intro carries, or into a reason why it
 * cannot. The bytes are read whole, parsed, matched against the workspace's sounds, stripped and
 * stored, in that order, and a failed read or parse returns early with only `problem` filled in.
 * soundsLine then words the result's matches and sample count as a sentence.
 */
#include "intro/intro_music.h"

#include <algorithm>

#include "base/file_io.h"
#include "music/song_readers.h"
#include "music/song_store.h"
#include "timeline/track.h"

namespace wf::intro {

IntroMusic introMusicOf(const Workspace& ws, const std::filesystem::path& packFolder) {
  const std::filesystem::path file = soundFilePath(ws.track, packFolder);
  // A track that names no file is no error: bytes and problem both stay empty.
  if (file.empty()) return {};
  FileContents contents = readWholeFile(file);
  if (!contents.ok)
    return {{}, "its music " + file.string() + " cannot be read (" + contents.message + ")", {}};
  music::SongRead read = music::readSong(
      {reinterpret_cast<const uint8_t*>(contents.bytes.data()), contents.bytes.size()});
  if (!read.song) {
    return {
        {}, "its music " + file.string() + " cannot be played by the intro: " + read.problem, {}};
  }
  std::vector<music::SoundMatch> sounds =
      music::soundsOfSong(read, ws.samples, ws.musicSounds, file.string());
  music::bindSounds(*read.song, sounds, ws.samples);
  // Counted before stripSong, so the number describes the song as read; slots without sample data
  // do not count.
  const auto samples =
      static_cast<int>(std::count_if(read.song->samples.begin(), read.song->samples.end(),
                                     [](const music::Sample& s) { return !s.pcm.empty(); }));
  music::stripSong(*read.song);
  return {music::storeSong(*read.song), {}, std::move(sounds), samples};
}

std::string soundsLine(const IntroMusic& music) {
  std::string slots;
  for (std::size_t i = 0; i < music.sounds.size(); ++i) {
    // Slots 0, 3 and 5 become "0, 3 and 5": only the last separator is the word.
    if (i > 0) slots += i + 1 == music.sounds.size() ? " and " : ", ";
    slots += std::to_string(music.sounds[i].slot);
  }
  return std::to_string(music.sounds.size()) + " of " + std::to_string(music.samples) +
         " samples " + (music.sounds.size() == 1 ? "is sound " : "are sounds ") + slots +
         " of the Sample generator";
}

}  // namespace wf::intro
