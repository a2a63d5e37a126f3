// The intro's module replayer against an independent renderer (libopenmpt) of the same modules:
// the same length, and the same loudness (within 3 dB per 50 ms) wherever the music is above
// -40 dB.

#include "intro/module_replayer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <libopenmpt/libopenmpt.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "audio/test_module.h"
#include "base/file_io.h"

namespace wf::intro {
namespace {

constexpr int kRate = kReplayRate;
// Counted in frames, so a window spans 2 * kWindow floats of interleaved stereo.
constexpr int kWindow = kRate / 20;  // 50 ms

// A module that does not open gives an empty vector, which expectAsTheReference turns into a
// failure.
std::vector<float> replayed(const std::string& module) {
  std::unique_ptr<ModuleReplayer> replayer =
      ModuleReplayer::open({reinterpret_cast<const uint8_t*>(module.data()), module.size()}, kRate);
  if (!replayer) return {};
  std::vector<float> out;
  std::vector<float> block(2 * 1024);
  // The size counts floats, two per frame, so a song that never reports its end is cut off after
  // about 600 seconds.
  while (!replayer->finished() && out.size() < 2u * kRate * 600) {
    replayer->render(block.data(), 1024);
    out.insert(out.end(), block.begin(), block.end());
  }
  // Blocks are appended whole, so the last one may run past the song's end; cutting to the played
  // time keeps that surplus out of the length check.
  out.resize(2 * static_cast<std::size_t>(replayer->playedSeconds() * kRate));
  return out;
}

struct Reference {
  std::vector<float> stereo;
  double seconds;  // the song's length as the reference counts it (its render has a tail)
};

Reference reference(const std::string& module) {
  std::istringstream in(module);
  openmpt::module mod(in);
  Reference r{{}, mod.get_duration_seconds()};
  std::vector<float>& out = r.stereo;
  std::vector<float> block(2 * 1024);
  // The last read may fill fewer than 1024 frames, so only the n frames returned are kept.
  for (std::size_t n; (n = mod.read_interleaved_stereo(kRate, 1024, block.data())) > 0;) {
    out.insert(out.end(), block.begin(), block.begin() + static_cast<std::ptrdiff_t>(2 * n));
  }
  return r;
}

// Loudness of each 50 ms window in dB (full scale 0 dB), both channels together.
std::vector<double> loudness(const std::vector<float>& stereo) {
  std::vector<double> db;
  // A last window that is not full is dropped.
  for (std::size_t at = 0; at + 2 * kWindow <= stereo.size(); at += 2 * kWindow) {
    double sum = 0;
    for (std::size_t i = at; i < at + 2 * kWindow; ++i) sum += double(stereo[i]) * stereo[i];
    // The small term keeps the logarithm finite: silence gives -200 dB, while a constant 0.5 has
    // mean square 0.25 and gives about -6 dB.
    db.push_back(10 * std::log10(sum / (2 * kWindow) + 1e-20));
  }
  return db;
}

void expectAsTheReference(const std::string& module) {
  const std::vector<float> ours = replayed(module);
  const Reference theirs = reference(module);
  ASSERT_FALSE(ours.empty());
  EXPECT_NEAR(ours.size() / 2.0 / kRate, theirs.seconds, 0.05);
  const std::vector<double> a = loudness(ours), b = loudness(theirs.stereo);
  int compared = 0;
  for (std::size_t w = 0; w < std::min(a.size(), b.size()); ++w) {
    // Only the reference decides what is skipped, so a window where ours is silent and the
    // reference is loud still fails.
    if (b[w] < -40) continue;
    ++compared;
    EXPECT_NEAR(a[w], b[w], 3.0) << "window " << w << " at " << w * 0.05 << " s";
  }
  // Without this, a reference that is nearly all quiet would pass with hardly a window compared.
  EXPECT_GT(compared, static_cast<int>(b.size()) / 2) << "most of the music is heard";
}

TEST(ModuleReplayer, PlaysTheExampleMusicAsAnotherPlayerDoes) {
  const FileContents demo = readWholeFile(std::filesystem::path(WF_EXAMPLES) / "demo.mod");
  ASSERT_TRUE(demo.ok);
  expectAsTheReference(demo.bytes);
}

TEST(ModuleReplayer, PlaysASquareAtSpeedAndTempoAsAnotherPlayerDoes) {
  test::TestModule m;
  m.orders = 4;
  // A tick lasts 2.5 / tempo seconds, so three ticks at 140 make a row of about 54 ms.
  m.speed = 3;
  m.tempo = 140;
  expectAsTheReference(test::writeTestModule(m));
}

TEST(ModuleReplayer, RefusesWhatIsNoFourChannelModule) {
  const std::string notModule(2000, 'x');
  EXPECT_EQ(ModuleReplayer::open(
                {reinterpret_cast<const uint8_t*>(notModule.data()), notModule.size()}, kRate),
            nullptr);
  std::string cut = test::writeTestModule({});
  // A four-channel MOD has a 1084-byte header and 1024 bytes per pattern, so 1200 bytes end inside
  // the first pattern.
  cut.resize(1200);  // the pattern it names is not there
  EXPECT_EQ(ModuleReplayer::open({reinterpret_cast<const uint8_t*>(cut.data()), cut.size()}, kRate),
            nullptr);
}

TEST(ModuleEffects, AreThoseThePatternsHold) {
  const auto used = [](const std::string& bytes) {
    return module::effectsUsed({reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()});
  };
  EXPECT_EQ(used(test::writeTestModule({})), 1u << 0xF) << "speed and tempo, and empty cells";
  std::string cut = test::writeTestModule({});
  cut.resize(1200);
  EXPECT_EQ(used(cut), 0u);
  // An extended effect names its digit too.
  tools::ModSong song;
  tools::ModPattern pattern{};
  pattern[5][2] = {0, 0, 0xE, 0x62};
  pattern[9][3] = {0, 0, 0, 0x37};
  song.patterns.push_back(pattern);
  song.orders = {0};
  // Effect E sets bit 14, its digit 6 sets bit 22, and effect 0 with parameter 0x37 sets bit 0,
  // which empty cells leave clear.
  EXPECT_EQ(used(tools::writeMod(song)), 1u << 0xE | 1u << (16 + 6) | 1u << 0);
}

}  // namespace
}  // namespace wf::intro
