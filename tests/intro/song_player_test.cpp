// The intro's replayer against libopenmpt, the player of the editor, on songs of every format
// written here: MOD, S3M, XM (linear and Amiga frequencies) and IT (samples and instruments), with
// envelopes, new-note actions, filters and each family of effects. The figures are those the
// intro is held to on real songs: the length within 50 ms; the loudness of 95 % of the 50 ms
// windows above -40 dB of the peak within 1.5 dB; the spectral shape of 100 ms windows (24 bands
// from 60 Hz to 16 kHz) with a median cosine of at least 0.97 and a 10th percentile of 0.94.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <initializer_list>
#include <libopenmpt/libopenmpt.hpp>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "audio/test_module.h"
#include "base/file_io.h"
#include "intro/music.h"
#include "music/song_readers.h"
#include "music/song_sounds.h"
#include "music/song_store.h"
#include "samplegen/sound_render.h"
#include "song_writers.h"

namespace wf::intro {
namespace {

constexpr int kRate = kReplayRate;

std::span<const uint8_t> bytesOf(const std::string& s) {
  return {reinterpret_cast<const uint8_t*>(s.data()), s.size()};
}

// Read, stripped and stored as the intro's build does, then played as the intro plays it; the
// samples that are sounds of `sounds` stored as their commands.
std::vector<float> replayed(const std::string& module, const SampleGenerator* sounds) {
  music::SongRead read = music::readSong(bytesOf(module));
  if (!read.song) {
    ADD_FAILURE() << read.problem;
    return {};
  }
  if (sounds) music::bindSounds(*read.song, music::matchSounds(read, *sounds), *sounds);
  music::stripSong(*read.song);
  const std::string stored = music::storeSong(*read.song);
  std::unique_ptr<Music> music = openModuleMusic(bytesOf(stored), kRate);
  if (!music) {
    ADD_FAILURE() << "the stored song does not open";
    return {};
  }
  std::vector<float> out, block(2 * 1024);
  while (!music->finished() && out.size() < 2u * kRate * 120) {
    music->render(block.data(), 1024);
    out.insert(out.end(), block.begin(), block.end());
  }
  out.resize(2 * static_cast<std::size_t>(std::llround(music->playedSeconds() * kRate)));
  return out;
}

std::vector<float> reference(const std::string& module) {
  std::istringstream in(module);
  openmpt::module mod(in);
  std::vector<float> out, block(2 * 1024);
  for (std::size_t n; (n = mod.read_interleaved_stereo(kRate, 1024, block.data())) > 0;) {
    out.insert(out.end(), block.begin(), block.begin() + static_cast<std::ptrdiff_t>(2 * n));
  }
  return out;
}

std::vector<double> mono(const std::vector<float>& stereo) {
  std::vector<double> m(stereo.size() / 2);
  for (std::size_t i = 0; i < m.size(); ++i) m[i] = (stereo[2 * i] + stereo[2 * i + 1]) / 2.0;
  return m;
}

std::vector<double> windowLevels(const std::vector<double>& x) {
  constexpr std::size_t kWindow = kRate / 20;
  std::vector<double> rms;
  for (std::size_t at = 0; at + kWindow <= x.size(); at += kWindow) {
    double sum = 0;
    for (std::size_t i = at; i < at + kWindow; ++i) sum += x[i] * x[i];
    rms.push_back(std::sqrt(sum / kWindow));
  }
  return rms;
}

void fft(std::vector<std::complex<double>>& a) {
  const std::size_t n = a.size();
  for (std::size_t i = 1, j = 0; i < n; ++i) {
    std::size_t bit = n >> 1;
    for (; j & bit; bit >>= 1) j ^= bit;
    j ^= bit;
    if (i < j) std::swap(a[i], a[j]);
  }
  for (std::size_t len = 2; len <= n; len <<= 1) {
    const std::complex<double> w = std::polar(1.0, -2 * M_PI / static_cast<double>(len));
    for (std::size_t i = 0; i < n; i += len) {
      std::complex<double> wk = 1;
      for (std::size_t k = 0; k < len / 2; ++k, wk *= w) {
        const std::complex<double> u = a[i + k], v = a[i + k + len / 2] * wk;
        a[i + k] = u + v;
        a[i + k + len / 2] = u - v;
      }
    }
  }
}

// The centred log energies of 24 bands, 60 Hz to 16 kHz, of each 100 ms window.
std::vector<std::vector<double>> spectralShapes(const std::vector<double>& x) {
  constexpr std::size_t kHop = kRate / 10, kSize = 4096;
  std::vector<std::vector<double>> shapes;
  for (std::size_t at = 0; at + kHop <= x.size(); at += kHop) {
    std::vector<std::complex<double>> a(kSize);
    for (std::size_t i = 0; i < kSize; ++i) {
      a[i] = x[at + i * kHop / kSize] * (0.5 - 0.5 * std::cos(2 * M_PI * i / kSize));
    }
    fft(a);
    std::vector<double> bands(24, 0.0);
    const double rateHere = static_cast<double>(kRate) * kSize / kHop;
    for (std::size_t k = 1; k < kSize / 2; ++k) {
      const double hz = rateHere * static_cast<double>(k) / kSize;
      if (hz < 60 || hz >= 16000) continue;
      const int band = static_cast<int>(24 * std::log(hz / 60) / std::log(16000.0 / 60));
      bands[band] += std::norm(a[k]);
    }
    double mean = 0;
    for (double& b : bands) mean += (b = std::log10(b + 1e-9));
    for (double& b : bands) b -= mean / 24;
    shapes.push_back(bands);
  }
  return shapes;
}

// libopenmpt plays the module as the editor hands it over: with the sounds of `sounds` written
// into the samples that are them.
void expectAsLibopenmpt(const std::string& module, const std::string& name,
                        const SampleGenerator* sounds = nullptr) {
  SCOPED_TRACE(name);
  if (const char* dump = std::getenv("WF_DUMP_SONGS"))
    (void)writeFileAtomically(std::string(dump) + "/" + name, module);
  std::string handed = module;
  if (sounds) {
    music::SongRead read = music::readSong(bytesOf(module));
    ASSERT_TRUE(read.song);
    const std::vector<music::SoundMatch> matches = music::matchSounds(read, *sounds);
    ASSERT_FALSE(matches.empty());
    music::bindSounds(*read.song, matches, *sounds);
    handed = music::moduleWithSounds(module, read, *read.song);
  }
  const std::vector<float> ours = replayed(module, sounds), theirs = reference(handed);
  ASSERT_FALSE(ours.empty());
  EXPECT_NEAR(ours.size() / 2.0 / kRate, theirs.size() / 2.0 / kRate, 0.05) << "length";
  const std::vector<double> a = mono(ours), b = mono(theirs);
  const std::vector<double> la = windowLevels(a), lb = windowLevels(b);
  const double peak = *std::max_element(lb.begin(), lb.end());
  int loud = 0, near = 0;
  for (std::size_t w = 0; w < std::min(la.size(), lb.size()); ++w) {
    if (std::max(la[w], lb[w]) < peak * 0.01) continue;
    ++loud;
    if (std::fabs(20 * std::log10((la[w] + 1e-12) / (lb[w] + 1e-12))) <= 1.5) ++near;
  }
  ASSERT_GT(loud, 20) << "the song is heard";
  EXPECT_GE(near, 0.95 * loud) << near << " of " << loud << " loud windows within 1.5 dB";
  const auto sa = spectralShapes(a), sb = spectralShapes(b);
  std::vector<double> cosines;
  for (std::size_t w = 0; w < std::min(sa.size(), sb.size()); ++w) {
    double ab = 0, aa = 0, bb = 0;
    for (int k = 0; k < 24; ++k) {
      ab += sa[w][k] * sb[w][k];
      aa += sa[w][k] * sa[w][k];
      bb += sb[w][k] * sb[w][k];
    }
    if (aa > 0 && bb > 0) cosines.push_back(ab / std::sqrt(aa * bb));
  }
  std::sort(cosines.begin(), cosines.end());
  ASSERT_FALSE(cosines.empty());
  EXPECT_GE(cosines[cosines.size() / 2], 0.97) << "median spectral shape";
  EXPECT_GE(cosines[cosines.size() / 10], 0.94) << "10th percentile of the spectral shape";
}

TEST(SongPlayer, PlaysTheExampleMusicAsLibopenmptDoes) {
  const FileContents demo = readWholeFile(std::filesystem::path(WF_EXAMPLES) / "demo.mod");
  ASSERT_TRUE(demo.ok);
  expectAsLibopenmpt(demo.bytes, "demo.mod");
}

// A four-channel MOD through ProTracker's effects: arpeggio, slides, tone portamento, vibrato,
// tremolo, offsets, volume slides, the E commands and a finetuned sample.
TEST(SongPlayer, PlaysAModsEffectsAsLibopenmptDoes) {
  tools::ModSong song;
  // A tone of its own for each channel (see giveChannelsTheirOwnSamples).
  for (int period : {32, 27, 38, 23}) {
    tools::ModSample tone;
    for (int i = 0; i < 2048; ++i) {
      tone.data.push_back(static_cast<int8_t>(std::lround(50 * std::sin(2 * M_PI * i / period) +
                                                          20 * std::sin(6 * M_PI * i / period))));
    }
    tone.loopStart = 2048 - period * 32;
    tone.loopLength = period * 32;
    tone.volume = period == 27 ? 48 : 64;
    song.samples.push_back(tone);
  }
  tools::ModPattern a{}, b{};
  const int c2 = tools::notePeriod(2, 0), e2 = tools::notePeriod(2, 4),
            g2 = tools::notePeriod(2, 7);
  const int effects[][2] = {{0x0, 0x37}, {0x1, 0x02}, {0x2, 0x03}, {0x4, 0x46},
                            {0x7, 0x38}, {0xA, 0x02}, {0xA, 0x20}, {0x9, 0x04},
                            {0xE, 0x12}, {0xE, 0x23}, {0xE, 0xA2}, {0xE, 0xB2},
                            {0xE, 0x93}, {0xE, 0xC3}, {0xE, 0xD2}, {0xC, 0x20}};
  for (int row = 0; row < 64; ++row) {
    const auto& [effect, param] = effects[row % 16];
    a[row][0] = {row % 4 == 0 ? 1 : 0, row % 4 == 0 ? c2 : 0, effect, param};
    a[row][1] = {row % 8 == 0 ? 2 : 0, row % 8 == 0 ? g2 : 0, row % 8 == 4 ? 3 : 0, 8};
    b[row][2] = {row % 2 == 0 ? 3 : 0, row % 2 == 0 ? (row % 4 ? e2 : g2) : 0, row % 2 ? 6 : 5,
                 0x01};
    b[row][3] = {row % 16 == 0 ? 4 : 0, row % 16 == 0 ? c2 / 2 : 0, 0xA,
                 row % 16 < 8 ? 0x01 : 0x10};
  }
  a[0][3] = {0, 0, 0xF, 5};
  b[32][0] = {0, 0, 0xE, 0x60};
  b[40][0] = {0, 0, 0xE, 0x62};
  song.patterns = {a, b};
  song.orders = {0, 1, 0};
  expectAsLibopenmpt(tools::writeMod(song), "effects.mod");
}

// Eight channels of S3M: samples at their own rates (one of 16 bits), the channel pan table, the
// volume column, volume slides fine and coarse, portamento, vibrato, arpeggio, retrigger,
// tremolo, offsets, the S commands (panning, loops, note cut and delay), tempo and global volume.
TEST(SongPlayer, PlaysAnS3msEffectsAsLibopenmptDoes) {
  test::TestSong song;
  song.channels = 8;
  song.globalVolume = 64;
  song.speed = 4;
  song.tempo = 140;
  song.pan = {3, 12, 5, 10, 0, 15, 7, 8};
  song.samples.push_back(test::toneSample(4000, 50, 0.6));
  song.samples.push_back(test::toneSample(6000, 80, 0.3, true));
  song.samples[1].c5speed = 22050;
  song.samples.push_back(test::toneSample(3000, 25, 0.8));
  song.samples[2].loopEnd = song.samples[2].loopStart;  // one shot
  const int effects[][2] = {{4, 0x04},  {4, 0x30},  {4, 0xF2},  {5, 0x03},  {6, 0x02},  {8, 0x44},
                            {10, 0x47}, {11, 0x02}, {17, 0x13}, {18, 0x46}, {15, 0x08}, {19, 0x84},
                            {19, 0xC2}, {19, 0xD1}, {5, 0xF2},  {6, 0xE4}};
  for (int row = 0; row < 64; ++row) {
    const auto& [effect, param] = effects[row % 16];
    song.at(0, row, 0) = {row % 2 == 0 ? 60 : -1, row % 2 == 0 ? 1 : 0, -1, effect, param};
    song.at(0, row, 1) = {row % 8 == 0 ? 55 + row / 8 : -1, row % 8 == 0 ? 2 : 0,
                          row % 8 == 4 ? 40 : -1, 0, 0};
    if (row % 8 == 2) song.at(0, row, 1) = {67, 2, -1, 7, 0x10};
    song.at(0, row, 2) = {row % 4 == 0 ? 48 + (row / 4) % 12 : -1, row % 4 == 0 ? 3 : 0, -1, 0, 0};
    song.at(0, row, 3) = {row % 16 == 0 ? 36 : -1, row % 16 == 0 ? 2 : 0, -1, 4, 0x01};
    song.at(1, row, 4) = {row % 4 == 0 ? 72 - row / 4 : -1, row % 4 == 0 ? 1 : 0, 32, 0, 0};
    song.at(1, row, 5) = {row % 6 == 0 ? 62 : -1, row % 6 == 0 ? 3 : 0, -1, row % 6 == 3 ? 15 : 0,
                          0x04};
    song.at(1, row, 6) = {row % 8 == 0 ? 50 : -1, row % 8 == 0 ? 2 : 0, -1, 16, 0x22};
    song.at(1, row, 7) = {row % 8 == 0 ? 57 : -1, row % 8 == 0 ? 1 : 0, -1, 22, 48 - row / 2};
  }
  song.at(0, 0, 7) = {-1, 0, -1, 20, 150};
  song.at(1, 16, 0) = {-1, 0, -1, 19, 0xB0};
  song.at(1, 20, 0) = {-1, 0, -1, 19, 0xB1};
  song.orders = {0, 1, 0};
  test::giveChannelsTheirOwnSamples(song);
  expectAsLibopenmpt(test::writeS3m(song), "effects.s3m");
}

// XM instruments: volume envelopes with a sustain point and a loop, a panning envelope, fadeout
// after the key is released (by a note-off and by Kxx), auto-vibrato, a ping-pong loop, 16-bit
// samples, the volume column and the effects with their E commands.
test::TestSong xmSong(bool linear) {
  test::TestSong song;
  song.channels = 6;
  song.linear = linear;
  song.samples.push_back(test::toneSample(5000, 64, 0.5));
  song.samples.push_back(test::toneSample(7000, 100, 0.7, true));
  song.samples.back().pingPong = true;
  song.samples.back().relativeNote = 12;
  song.samples.back().finetune = 40;
  song.samples.push_back(test::toneSample(3000, 32, 0.4));
  song.samples.back().vibratoDepth = 8;
  song.samples.back().vibratoRate = 20;
  song.samples.back().vibratoSweep = 30;
  test::TestInstrument pad;
  pad.sample = 1;
  pad.volume = {
      {{0, 0}, {8, 64}, {20, 40}, {40, 50}, {60, 20}}, true, true, true, false, 2, 3, 2, 2};
  pad.pan = {{{0, 16}, {30, 48}, {60, 16}}, true, true, false, false, 0, 2, 0, 0};
  pad.fadeout = 1500;
  test::TestInstrument lead;
  lead.sample = 2;
  lead.volume = {{{0, 64}, {30, 32}, {100, 0}}, true, false, true, false, 0, 0, 1, 1};
  lead.fadeout = 4000;
  test::TestInstrument wobble;
  wobble.sample = 3;
  song.instruments = {pad, lead, wobble};
  const int effects[][2] = {{0x0, 0x47}, {0x1, 0x08},  {0x2, 0x06},  {0x4, 0x58},
                            {0x7, 0x44}, {0xA, 0x04},  {0x8, 0x40},  {0x9, 0x08},
                            {0xE, 0x14}, {0xE, 0x24},  {0xE, 0x93},  {0xE, 0xA4},
                            {0x6, 0x02}, {0x14, 0x03}, {0x1B, 0x13}, {0x19, 0x40}};
  for (int row = 0; row < 64; ++row) {
    const auto& [effect, param] = effects[row % 16];
    song.at(0, row, 0) = {row % 2 == 0 ? 48 : -1, row % 2 == 0 ? 3 : 0, -1, effect, param};
    song.at(0, row, 1) = {row % 16 == 0    ? 36 + row / 16 * 5
                          : row % 16 == 12 ? -2
                                           : -1,
                          row % 16 == 0 ? 1 : 0, -1, 0, 0};
    song.at(0, row, 2) = {row % 8 == 0 ? 41 : -1, row % 8 == 0 ? 2 : 0, 0x10 + 64 - row / 2, 0, 0};
    if (row % 8 == 4) song.at(0, row, 2) = {53, 2, 0xF4, 3, 0x08};
    song.at(1, row, 3) = {row % 4 == 0 ? 55 + (row / 4) % 5 : -1, row % 4 == 0 ? 3 : 0,
                          row % 4 == 1   ? 0x65
                          : row % 4 == 2 ? 0xB6
                          : row % 4 == 3 ? 0xC4
                                         : -1,
                          0, 0};
    song.at(1, row, 4) = {row % 8 == 0 ? 60 : -1, row % 8 == 0 ? 1 : 0, -1, row % 8 == 0 ? 0x14 : 0,
                          0x05};
    song.at(1, row, 5) = {row % 16 == 0 ? 30 : -1, row % 16 == 0 ? 2 : 0, -1, 0x10, 0x30 + row / 4};
  }
  song.at(1, 32, 0) = {-1, 0, -1, 0xF, 0x05};
  song.at(1, 33, 0) = {-1, 0, -1, 0xF, 0x90};
  song.at(1, 48, 1) = {-1, 0, -1, 0x11, 0x02};
  song.orders = {0, 1, 1};
  test::giveChannelsTheirOwnSamples(song);
  return song;
}

TEST(SongPlayer, PlaysAnXmsInstrumentsAndEffectsAsLibopenmptDoes) {
  expectAsLibopenmpt(test::writeXm(xmSong(true)), "linear.xm");
  expectAsLibopenmpt(test::writeXm(xmSong(false)), "amiga.xm");
}

// IT instruments: new-note actions (cut, continue, note off, fade) with a duplicate check,
// volume, panning and pitch envelopes, a filter envelope, resonant filters set by the instrument
// and by Zxx, a sustain loop, fadeout; and the same notes in sample mode.
test::TestSong itSong(bool instruments) {
  test::TestSong song;
  song.channels = 6;
  song.samples.push_back(test::toneSample(6000, 60, 0.7));
  song.samples.push_back(test::toneSample(8000, 90, 0.8, true));
  song.samples.back().c5speed = 16000;
  song.samples.back().sustainStart = 2000;
  song.samples.back().sustainEnd = 4000;
  song.samples.push_back(test::toneSample(4000, 40, 0.5));
  song.samples.back().vibratoDepth = 16;
  song.samples.back().vibratoRate = 8;
  song.samples.back().vibratoSweep = 40;
  if (instruments) {
    test::TestInstrument ring;
    ring.sample = 1;
    ring.newNoteAction = 1;  // continue
    ring.duplicateCheck = 1;
    ring.duplicateAction = 2;
    ring.volume = {{{0, 64}, {20, 48}, {60, 0}}, true, false, false};
    ring.fadeout = 64;
    test::TestInstrument pad;
    pad.sample = 2;
    pad.newNoteAction = 2;  // note off
    pad.volume = {
        {{0, 0}, {10, 64}, {30, 40}, {50, 40}, {90, 0}}, true, false, true, false, 0, 0, 2, 3};
    pad.pan = {{{0, -20}, {40, 20}}, true, true, false, false, 0, 1};
    pad.fadeout = 128;
    test::TestInstrument sweep;
    sweep.sample = 3;
    sweep.newNoteAction = 3;  // fade
    sweep.pitch = {{{0, -8}, {30, 8}, {60, -8}}, true, true, false, true, 0, 2};
    sweep.cutoff = 100;
    sweep.resonance = 80;
    sweep.fadeout = 256;
    test::TestInstrument plain;
    plain.sample = 1;
    plain.volume = {{{0, 64}, {40, 32}}, true};
    plain.pitch = {{{0, 0}, {20, 4}, {40, -4}}, true, true, false, false, 0, 2};
    song.instruments = {ring, pad, sweep, plain};
  }
  const int effects[][2] = {{4, 0x03},  {6, 0x04},  {5, 0x03},  {8, 0x46},  {10, 0x37}, {19, 0x84},
                            {13, 0x30}, {14, 0x01}, {16, 0x04}, {17, 0x03}, {18, 0x44}, {21, 0x24},
                            {24, 0x40}, {25, 0x44}, {4, 0xF3},  {19, 0x73}};
  for (int row = 0; row < 64; ++row) {
    const auto& [effect, param] = effects[row % 16];
    song.at(0, row, 0) = {row % 2 == 0 ? 60 + row % 5 : -1,
                          row % 2 == 0 ? (instruments ? 4 : 1) : 0, -1, effect, param};
    song.at(0, row, 1) = {row % 8 == 0   ? 48 + row / 8
                          : row % 8 == 6 ? -2
                                         : -1,
                          row % 8 == 0 ? 2 : 0,
                          row % 8 == 2   ? 90
                          : row % 8 == 3 ? 70
                                         : -1,
                          0, 0};
    // The filter's macro: on the instrument's own filter (samples alone play unfiltered here).
    song.at(0, row, 2) = {row % 4 == 0 ? 55 : -1, row % 4 == 0 ? 3 : 0, -1, instruments ? 26 : 0,
                          0x40 + row / 2};
    // The ring goes on under the next note, an octave and more away; the same note again fades it.
    song.at(1, row, 3) = {row % 3 == 0 ? (row % 6 ? 67 : 48) : -1, row % 3 == 0 ? 1 : 0,
                          row % 3 == 1 ? 140 + row / 2 : -1, 0, 0};
    song.at(1, row, 4) = {row % 16 == 0   ? 43
                          : row % 16 == 8 ? -3
                                          : -1,
                          row % 16 == 0 ? 2 : 0, -1, row % 16 == 4 ? 7 : 0, 0x10};
    song.at(1, row, 5) = {row % 8 == 0 ? 36 : -1, row % 8 == 0 ? 3 : 0, row % 8 == 1 ? 203 + 5 : -1,
                          0, 0};
  }
  song.at(1, 0, 0) = {-1, 0, -1, 20, 0x90};
  song.at(1, 32, 0) = {-1, 0, -1, 22, 0x60};
  song.at(1, 40, 0) = {-1, 0, -1, 23, 0xF4};
  song.orders = {0, 1, 0};
  test::giveChannelsTheirOwnSamples(song);
  return song;
}

TEST(SongPlayer, PlaysAnItsInstrumentsEnvelopesAndFiltersAsLibopenmptDoes) {
  expectAsLibopenmpt(test::writeIt(itSong(true)), "instruments.it");
  expectAsLibopenmpt(test::writeIt(itSong(false)), "samples.it");
}

// Drums and a pad made in the Sample generator and loaded into an IT, as an author makes them:
// the song stored with their commands plays as libopenmpt plays the module with the sounds in it.
TEST(SongPlayer, PlaysTheSampleGeneratorsSoundsAsLibopenmptPlaysThemInTheModule) {
  auto gen = std::make_unique<SampleGenerator>();
  const auto put = [&gen](int slot, std::initializer_list<SampleCommand> commands) {
    SampleSlot& s = gen->slots[slot];
    for (const SampleCommand& c : commands) s.commands[s.count++] = c;
  };
  put(0, {{kSetSize, {2}}, {kBaseDrum, {}}, {kEnv, {0, 64, 100, 0}}, {kNormalise, {}}});
  put(1, {{kSetSize, {1}}, {kNoise, {1760, 200}}, {kEnv, {0, 64, 40, 0}}, {kEnv, {40, 0, 100, 0}}});
  put(4, {{kSetSize, {5}},
          {kSinPack2, {220, 200, 120, 90, 60, 40, 20}},
          {kLpFilter, {180, 200}},
          {kEnv, {0, 64, 100, 0}},
          {kNormalise, {}}});
  test::TestSong song;
  song.channels = 3;
  song.mixVolume = 48;
  for (const int slot : {0, 1, 4}) {
    const SampleSlot& s = gen->slots[slot];
    test::TestSample sample;
    sample.frames = renderSound(s.length, {s.commands.data(), static_cast<std::size_t>(s.count)});
    sample.sixteenBit = slot != 1;  // the hi-hat as an 8-bit sample
    sample.c5speed = 44100;
    song.samples.push_back(sample);
  }
  for (int row = 0; row < 64; ++row) {
    if (row % 8 == 0) song.at(0, row, 0) = {60, 1, -1, 0, 0};
    if (row % 4 == 2) song.at(0, row, 1) = {60, 2, -1, 0, 0};
    if (row % 16 == 0) song.at(0, row, 2) = {48 + row / 16 * 2, 3, -1, 0, 0};
  }
  song.orders = {0, 0};
  const std::string module = test::writeIt(song);
  expectAsLibopenmpt(module, "sounds.it", gen.get());
}

}  // namespace
}  // namespace wf::intro
