// The format of a module told by its bytes, not its name.

#include "music/byte_reader.h"
#include "music/song_readers.h"

namespace wf::music {

SongRead readSong(std::span<const uint8_t> bytes) {
  ByteReader in(bytes);
  if (in.tagAt(0, "IMPM")) return readItSong(bytes);
  if (in.tagAt(0, "Extended Module: ")) return readXmSong(bytes);
  if (in.tagAt(0x2C, "SCRM")) return readS3mSong(bytes);
  if (in.tagAt(0, "MPTM") || in.tagAt(0x2C, "MPTM")) return {{}, "an MPTM song"};
  SongRead mod = readModSong(bytes);
  if (!mod.song && mod.problem == "no module") {
    mod.problem = "a format the intro's replayer does not play (it plays MOD, S3M, XM and IT)";
  }
  return mod;
}

}  // namespace wf::music
