// Module samples found again among the Sample generator's sounds: matched by their frames after
// the conversions and trimming a tracker does, stored as commands, made again from them, and
// written back into a copy of the module for a player that reads files.

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "intro/song_writers.h"
#include "module_writer.h"
#include "music/song_sounds.h"
#include "music/song_store.h"
#include "samplegen/sound_render.h"

namespace wf::music {
namespace {

std::span<const uint8_t> bytesOf(const std::string& s) {
  return {reinterpret_cast<const uint8_t*>(s.data()), s.size()};
}

void putSound(SampleGenerator& gen, int slot, std::initializer_list<SampleCommand> commands) {
  SampleSlot& s = gen.slots[slot];
  for (const SampleCommand& c : commands) s.commands[s.count++] = c;
}

// Slot 2: a tone that begins after a fifth of silence and fades; slot 5: noise that fades.
std::unique_ptr<SampleGenerator> sounds() {
  auto gen = std::make_unique<SampleGenerator>();
  putSound(
      *gen, 2,
      {{kSetSize, {1}}, {kSinus, {440, 255, 0}}, {kEnv, {0, 0, 20, 0}}, {kEnv, {20, 64, 100, 0}}});
  putSound(*gen, 5, {{kSetSize, {1}}, {kNoise, {1760, 255}}, {kEnv, {0, 64, 100, 0}}});
  return gen;
}

std::vector<int16_t> soundOf(const SampleGenerator& gen, int slot) {
  const SampleSlot& s = gen.slots[slot];
  return renderSound(s.length, {s.commands.data(), static_cast<std::size_t>(s.count)});
}

// A song of one sample as a file would hold it.
SongRead songWith(std::vector<int16_t> pcm, bool sixteen) {
  Song song;
  Sample sample;
  sample.pcm = std::move(pcm);
  if (sixteen) sample.flags = Sample::k16Bit;
  song.samples = {sample};
  return {song, {}, {SampleBytes{}}};
}

std::vector<int16_t> eightBit(const std::vector<int16_t>& sound, bool rounded) {
  std::vector<int16_t> pcm;
  for (const int16_t v : sound) {
    pcm.push_back(static_cast<int16_t>((rounded ? std::min(127, (v + 128) >> 8) : v >> 8) * 256));
  }
  return pcm;
}

TEST(SongSounds, ASampleIsFoundAsTheTrackerLeftTheSound) {
  const auto gen = sounds();
  const std::vector<int16_t> tone = soundOf(*gen, 2), noise = soundOf(*gen, 5);
  ASSERT_EQ(tone.size(), 4410u);
  struct Case {
    const char* what;
    std::vector<int16_t> pcm;
    bool sixteen;
    int slot;  // -1: no match
    uint32_t offset;
  };
  std::vector<int16_t> trimmed(tone.begin() + 882, tone.end() - 1000);
  std::vector<int16_t> padded = noise;
  padded.resize(noise.size() + 300, 0);
  std::vector<int16_t> changed = noise;
  changed[2000] = static_cast<int16_t>(changed[2000] + 3);
  const std::vector<Case> cases = {
      {"16-bit, as saved", noise, true, 5, 0},
      {"8-bit, rounded down", eightBit(noise, false), false, 5, 0},
      {"8-bit, rounded to the nearest", eightBit(noise, true), false, 5, 0},
      {"silence trimmed at both ends", eightBit(trimmed, true), false, 2, 882},
      {"silence added at the end", padded, true, 5, 0},
      {"one frame three steps away", changed, true, -1, 0},
      {"silence", std::vector<int16_t>(4000, 0), true, -1, 0},
      {"too few loud frames", {tone.begin() + 882, tone.begin() + 890}, true, -1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::vector<SoundMatch> matches = matchSounds(songWith(c.pcm, c.sixteen), *gen);
    if (c.slot < 0) {
      EXPECT_TRUE(matches.empty());
    } else {
      EXPECT_EQ(matches, (std::vector<SoundMatch>{{0, c.slot, c.offset}}));
    }
  }
  // Frames a file stores compressed cannot be given to a player anew: left as they are.
  SongRead compressed = songWith(noise, true);
  compressed.sampleBytes[0].compressed = true;
  EXPECT_TRUE(matchSounds(compressed, *gen).empty());
}

// The editor keeps what it found: a sound changed after the song was written still is its sample,
// in that file, as long as the sound has commands.
TEST(SongSounds, ASoundChangedSinceStaysItsSampleInTheSameFile) {
  auto gen = sounds();
  const SongRead read = songWith(eightBit(soundOf(*gen, 5), true), false);
  const MusicSounds kept = {"tune.xm", matchSounds(read, *gen)};
  ASSERT_EQ(kept.matches.size(), 1u);
  gen->slots[5].commands[1].params[0] = 900;
  EXPECT_TRUE(matchSounds(read, *gen).empty());
  EXPECT_EQ(soundsOfSong(read, *gen, kept, "tune.xm"), kept.matches);
  EXPECT_TRUE(soundsOfSong(read, *gen, kept, "other.xm").empty());
  gen->slots[5].count = 0;
  EXPECT_TRUE(soundsOfSong(read, *gen, kept, "tune.xm").empty());
}

// A song whose second and fourth samples are the sounds, the third no cell plays.
test::TestSong songOfSounds(const SampleGenerator& gen) {
  test::TestSong song;
  song.channels = 2;
  song.samples.push_back(test::toneSample(2000, 64, 0.6));
  for (int slot : {5, 5, 2}) {
    test::TestSample s;
    s.frames = soundOf(gen, slot);
    s.sixteenBit = slot == 5;
    s.c5speed = 44100;
    song.samples.push_back(s);
  }
  // An instrument for each sample, as XM always has them.
  for (int i = 1; i <= 4; ++i) song.instruments.push_back({.sample = i});
  for (int row = 0; row < 64; row += 8) {
    song.at(0, row, 0) = {60, 1 + (row / 8) % 2, -1, 0, 0};
    song.at(0, row + 4, 1) = {60, 4, -1, 0, 0};
  }
  song.orders = {0};
  return song;
}

TEST(SongSounds, AStoredSongKeepsTheCommandsAndMakesTheSameFrames) {
  const auto gen = sounds();
  const std::string module = test::writeIt(songOfSounds(*gen));
  SongRead read = readSong(bytesOf(module));
  ASSERT_TRUE(read.song) << read.problem;
  const std::vector<SoundMatch> matches = matchSounds(read, *gen);
  ASSERT_EQ(matches, (std::vector<SoundMatch>{{1, 5, 0}, {2, 5, 0}, {3, 2, 0}}));
  Song plain = *read.song;
  stripSong(plain);
  bindSounds(*read.song, matches, *gen);
  stripSong(*read.song);
  // The unplayed sample is gone, and with it nothing of slot 5, which sample 2 still is.
  ASSERT_EQ(read.song->samples.size(), 3u);
  ASSERT_EQ(read.song->sounds.size(), 2u);
  const std::string stored = storeSong(*read.song);
  EXPECT_LT(stored.size() * 5, storeSong(plain).size()) << "commands, not frames";
  EXPECT_EQ(storedSongParts(stored).frames.size(), 2000u) << "the plain sample's frames alone";

  std::optional<Song> loaded = loadStoredSong(bytesOf(stored));
  ASSERT_TRUE(loaded);
  makeSoundSamples(*loaded);
  for (std::size_t s = 0; s < plain.samples.size(); ++s) {
    SCOPED_TRACE(s);
    EXPECT_EQ(loaded->samples[s].pcm, plain.samples[s].pcm);
  }
  // An intro whose song has no sounds reads none: such bytes are refused there.
  SongFeatures withoutSounds;
  withoutSounds.parts &= ~kPartSounds;
  EXPECT_FALSE(loadStoredSong(bytesOf(stored), withoutSounds));
}

// The editor's player reads the module file itself: the copy it gets has the sounds' frames as
// they are now, in each format's own coding, and reads back as the bound song.
TEST(SongSounds, TheModulesCopyHoldsTheSoundsAsTheyAreNow) {
  auto gen = sounds();
  test::TestSong song = songOfSounds(*gen);
  tools::ModSong mod;
  for (const test::TestSample& s : song.samples) {
    tools::ModSample sample;
    for (const int16_t v : s.frames) sample.data.push_back(static_cast<int8_t>(v >> 8));
    if (sample.data.size() % 2) sample.data.push_back(0);
    mod.samples.push_back(sample);
  }
  mod.patterns.push_back({});
  mod.patterns[0][0][0] = {2, 428, 0, 0};
  mod.orders = {0};
  for (const std::string& module :
       {test::writeS3m(song), test::writeXm(song), test::writeIt(song), tools::writeMod(mod)}) {
    SongRead read = readSong(bytesOf(module));
    ASSERT_TRUE(read.song) << read.problem;
    const std::vector<SoundMatch> matches = matchSounds(read, *gen);
    ASSERT_EQ(matches.size(), 3u);
    // The author changes the noise after the song was written: the song plays the new one.
    gen->slots[5].commands[1].params[0] = 900;
    bindSounds(*read.song, matches, *gen);
    gen->slots[5].commands[1].params[0] = 1760;
    const std::string copy = moduleWithSounds(module, read, *read.song);
    ASSERT_EQ(copy.size(), module.size());
    EXPECT_NE(copy, module);
    const SongRead again = readSong(bytesOf(copy));
    ASSERT_TRUE(again.song);
    for (std::size_t s = 0; s < read.song->samples.size(); ++s) {
      EXPECT_EQ(again.song->samples[s].pcm, read.song->samples[s].pcm) << "sample " << s;
    }
  }
}

}  // namespace
}  // namespace wf::music
