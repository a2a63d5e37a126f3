#pragma once
// The song as an intro stores it: stripped of names and of the patterns, instruments and
// samples the song never plays, cells packed column by column and 16-bit samples delta-coded, so
// the intro's compressor finds the repeats. Written by the intro's build, read by the intro.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "music/song.h"
#include "music/song_features.h"

namespace wf::music {

// Drops what the orders never reach: patterns no order names, instruments no played cell names,
// samples no kept instrument plays; what is kept is numbered anew.
void stripSong(Song& song);

std::string storeSong(const Song& song);

// The three parts of a stored song, one behind the other: the song (orders, patterns,
// instruments, the samples' settings), the samples' frames, the sounds' commands. All in `song`
// for bytes storeSong did not write.
struct StoredSongParts {
  std::string_view song, frames, commands;
};
StoredSongParts storedSongParts(std::string_view stored);
// Null for bytes that storeSong did not write (or that end early), or whose song uses more than
// `features` says (an intro reads its own song, with its features known when it is linked, so
// the reading of the parts it does not use is left out).
std::optional<Song> loadStoredSong(std::span<const uint8_t> bytes,
                                   const SongFeatures& features = kAllSongFeatures);

}  // namespace wf::music
