// The module readers, the stored song and IT's sample decompression, on songs the tests write
// (the replayer itself is held against libopenmpt in tests/intro).

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "audio/test_module.h"
#include "intro/song_writers.h"
#include "music/sample_data.h"
#include "music/song_readers.h"
#include "music/song_store.h"

namespace wf::music {
namespace {

std::span<const uint8_t> bytesOf(const std::string& s) {
  return {reinterpret_cast<const uint8_t*>(s.data()), s.size()};
}

// A song of IT instruments as the replayer's tests play it, and one sample no instrument plays.
test::TestSong itSong() {
  test::TestSong song;
  song.channels = 2;
  song.samples.push_back(test::toneSample(3000, 60, 0.7));
  song.samples.push_back(test::toneSample(4000, 90, 0.8, true));
  song.samples.back().sustainStart = 1000;
  song.samples.back().sustainEnd = 2000;
  test::TestInstrument ring;
  ring.sample = 1;
  ring.newNoteAction = 1;
  test::TestInstrument pad;
  pad.sample = 2;
  pad.volume = {
      {{0, 0}, {10, 64}, {30, 40}, {50, 40}, {90, 0}}, true, false, true, false, 0, 0, 2, 3};
  song.instruments = {ring, pad};
  for (int row = 0; row < 64; row += 4) {
    song.at(0, row, 0) = {48 + row / 4, 1, -1, 4, 0x02};
    song.at(1, row, 1) = {60, 2, 40, 0, 0};
  }
  song.orders = {0, 1, 0};
  return song;
}

TEST(SongReaders, RefuseWhatTheReplayerCannotPlayAndSayWhat) {
  EXPECT_NE(readSong(bytesOf(std::string(3000, 'x'))).problem.find("MOD, S3M, XM and IT"),
            std::string::npos);
  std::string bytes = test::writeS3m(itSong());
  // The first sample's type: 2, an AdLib melody instrument.
  const std::size_t header =
      (static_cast<uint8_t>(bytes[0x60 + 4]) | static_cast<uint8_t>(bytes[0x60 + 5]) << 8) * 16u;
  bytes[header] = 2;
  EXPECT_NE(readSong(bytesOf(bytes)).problem.find("AdLib"), std::string::npos);
  std::string cut = test::writeTestModule({});
  cut.resize(1200);
  EXPECT_FALSE(readSong(bytesOf(cut)).song);
}

// What the intro stores is what it plays: every cell, instrument and sample the song reaches, and
// nothing else.
TEST(SongStore, KeepsWhatTheSongPlaysAndDropsTheRest) {
  test::TestSong song = itSong();
  song.at(2, 0, 0) = {50, 2, -1, 0, 0};                    // a pattern no order plays
  song.samples.push_back(test::toneSample(500, 10, 0.1));  // a sample no instrument plays
  SongRead read = readSong(bytesOf(test::writeIt(song)));
  ASSERT_TRUE(read.song);
  Song stripped = *read.song;
  stripSong(stripped);
  EXPECT_EQ(stripped.patterns.size(), 2u);
  EXPECT_EQ(stripped.samples.size(), read.song->samples.size() - 1);
  const std::string stored = storeSong(stripped);
  std::optional<Song> back = loadStoredSong(bytesOf(stored));
  ASSERT_TRUE(back);
  ASSERT_EQ(back->patterns.size(), stripped.patterns.size());
  for (std::size_t p = 0; p < stripped.patterns.size(); ++p) {
    EXPECT_EQ(back->patterns[p].cells, stripped.patterns[p].cells);
  }
  ASSERT_EQ(back->samples.size(), stripped.samples.size());
  for (std::size_t s = 0; s < stripped.samples.size(); ++s) {
    EXPECT_EQ(back->samples[s].pcm, stripped.samples[s].pcm);
    EXPECT_EQ(back->samples[s].sustainEnd, stripped.samples[s].sustainEnd);
  }
  EXPECT_EQ(back->instruments[1].volumeEnvelope.points.size(), 5u);
  EXPECT_EQ(back->orders, stripped.orders);
  for (std::size_t cut : {std::size_t{0}, stored.size() / 2, stored.size() - 1}) {
    EXPECT_FALSE(loadStoredSong(bytesOf(stored.substr(0, cut)))) << cut;
  }
}

// IT 2.14 and 2.15 compression: deltas in 9-bit codes (the widest for 8-bit samples), summed once
// or twice.
TEST(ItSamples, DecompressAsImpulseTrackerCompressed) {
  const std::vector<int> deltas = {5, -3, 100, -128, 127, 0, -1, 64};
  std::string bits;
  uint32_t accumulator = 0;
  int used = 0;
  for (int d : deltas) {
    accumulator |= (static_cast<uint32_t>(d) & 0xFF) << used;  // the ninth bit is 0: a value
    used += 9;
    while (used >= 8) {
      bits.push_back(static_cast<char>(accumulator & 0xFF));
      accumulator >>= 8;
      used -= 8;
    }
  }
  if (used) bits.push_back(static_cast<char>(accumulator));
  std::string block = {static_cast<char>(bits.size()), 0};
  block += bits;
  const auto* data = reinterpret_cast<const uint8_t*>(block.data());
  const std::vector<int16_t> once =
      decompressItSamples({data, block.size()}, deltas.size(), false, false);
  const std::vector<int16_t> twice =
      decompressItSamples({data, block.size()}, deltas.size(), false, true);
  ASSERT_EQ(once.size(), deltas.size());
  ASSERT_EQ(twice.size(), deltas.size());
  int8_t d1 = 0, d2 = 0;
  for (std::size_t i = 0; i < deltas.size(); ++i) {
    d1 = static_cast<int8_t>(d1 + deltas[i]);
    d2 = static_cast<int8_t>(d2 + d1);
    EXPECT_EQ(once[i], d1 * 256) << i;
    EXPECT_EQ(twice[i], d2 * 256) << i;
  }
  // Cut short, it gives what its bytes hold.
  EXPECT_LT(decompressItSamples({data, 4}, deltas.size(), false, false).size(), deltas.size());
}

}  // namespace
}  // namespace wf::music
