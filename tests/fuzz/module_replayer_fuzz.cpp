// Damaged, cut and oversized module files through the intro's music: read as a module (MOD, S3M,
// XM, IT) and, the same bytes, as a stored song; whatever opens is stripped, stored, read back
// and played for up to a few seconds. Nothing is read outside the bytes and every value heard
// stays a number.
#include <cmath>
#include <cstdlib>
#include <optional>
#include <span>
#include <vector>

#include "intro/music.h"
#include "music/song_readers.h"
#include "music/song_store.h"

namespace {

void play(std::span<const uint8_t> stored) {
  // A stored song's sounds run the sample engine, which the sample files' fuzzer runs on its own:
  // here lists of ten-second stages would take the time from the replayer.
  const std::optional<wf::music::Song> song = wf::music::loadStoredSong(stored);
  if (song && !song->sounds.empty()) return;
  // A low rate plays more rows, ticks and effects per frame rendered.
  constexpr int kRate = 4000;
  std::unique_ptr<wf::intro::Music> music = wf::intro::openModuleMusic(stored, kRate);
  if (!music) return;
  std::vector<float> out(2 * 1000);
  for (int block = 0; block < 20 && !music->finished(); ++block) {
    music->render(out.data(), 1000);
    for (float v : out) {
      if (!std::isfinite(v)) std::abort();
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::span<const uint8_t> bytes(data, size);
  play(bytes);
  wf::music::SongRead read = wf::music::readSong(bytes);
  if (!read.song) return 0;
  wf::music::stripSong(*read.song);
  const std::string stored = wf::music::storeSong(*read.song);
  play({reinterpret_cast<const uint8_t*>(stored.data()), stored.size()});
  return 0;
}
