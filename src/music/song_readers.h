#pragma once
// Module files read into the song model: MOD (15- and 31-sample, 4 to 32 channels), S3M, XM and
// IT (with IT 2.14 and 2.15 compressed samples). Readers never read past the bytes they are
// given. What a file holds that the intro's replayer cannot play (AdLib instruments, stereo
// samples, old-format IT instruments) refuses it, with a problem that names it.

#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "music/sample_data.h"
#include "music/song.h"

namespace wf::music {

// Where a sample's frames are in its file, and how they are written there.
struct SampleBytes {
  std::size_t at = 0;
  SampleEncoding encoding;
  bool compressed = false;  // IT 2.14 and 2.15: no frame has a place of its own
};

struct SongRead {
  SongRead() = default;
  SongRead(std::optional<Song> read, std::string why, std::vector<SampleBytes> where = {})
      : song(std::move(read)), problem(std::move(why)), sampleBytes(std::move(where)) {}
  std::optional<Song> song;
  std::string problem;  // why there is no song: what the file is, or what it holds that is missing
  std::vector<SampleBytes> sampleBytes;  // one for each of the song's samples
};

SongRead readSong(std::span<const uint8_t> bytes);

SongRead readModSong(std::span<const uint8_t> bytes);
SongRead readS3mSong(std::span<const uint8_t> bytes);
SongRead readXmSong(std::span<const uint8_t> bytes);
SongRead readItSong(std::span<const uint8_t> bytes);

}  // namespace wf::music
