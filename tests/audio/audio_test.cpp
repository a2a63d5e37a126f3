// The sound output on SDL's dummy and disk drivers: module music advancing and stopping, files
// that are not music, and a preview that reaches the output sample for sample.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "audio/audio_output.h"
#include "audio/module_music.h"
#include "audio/sample_preview.h"
#include "audio/test_module.h"
#include "base/file_io.h"
#include "test_folder.h"

namespace wf::audio {
namespace {

using namespace std::chrono_literals;
using test::TestModule;

// Waits up to five seconds for `done`.
template <typename Done>
bool waitFor(Done done) {
  const auto until = std::chrono::steady_clock::now() + 5s;
  while (!done()) {
    if (std::chrono::steady_clock::now() > until) return false;
    std::this_thread::sleep_for(5ms);
  }
  return true;
}

class ModuleMusicTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Outcome<std::unique_ptr<AudioOutput>> opened = AudioOutput::open();
    ASSERT_TRUE(opened.ok) << opened.message;
    output = std::move(opened.value);
    music = std::make_unique<ModuleMusic>(*output);
    ASSERT_TRUE(writeFileAtomically(tune, test::writeTestModule(module)).ok);
  }

  TestFolder folder{"module-music"};
  TestModule module;
  std::filesystem::path tune = folder.path() / "tune.mod";
  std::unique_ptr<AudioOutput> output;
  std::unique_ptr<ModuleMusic> music;
};

TEST_F(ModuleMusicTest, OrderAndRowAdvanceWhileItPlaysAndStopEndsIt) {
  ASSERT_TRUE(music->play(tune, 0).ok);
  ASSERT_TRUE(music->position());
  EXPECT_EQ(music->position()->order, 0);
  EXPECT_LT(music->position()->row, 8) << "it starts at its beginning";
  ASSERT_TRUE(waitFor([&] { return music->position()->row >= 20; }));
  ASSERT_TRUE(waitFor([&] { return music->position()->order == 1; }));
  EXPECT_FALSE(music->finished());

  music->stop();
  EXPECT_FALSE(music->position()) << "stopped music has no position";
  ASSERT_TRUE(music->play(tune, 0).ok) << "played again, from its start";
  EXPECT_EQ(music->position()->order, 0);
  ASSERT_TRUE(waitFor([&] { return music->finished(); })) << "the song ends";
}

TEST_F(ModuleMusicTest, StartsAtAGivenTime) {
  const double seconds = 70.5 * module.rowSeconds();
  ASSERT_TRUE(music->play(tune, seconds).ok);
  EXPECT_EQ(music->position()->order, 1);
  // Row 6 of the second order, or a few rows on if the audio thread has played some already.
  EXPECT_GE(music->position()->row, 6);
  EXPECT_LE(music->position()->row, 10);
}

// The frames follow this clock: read as often as a reader can while the audio thread hands over
// block after block, and past the song's end, it never steps back.
TEST_F(ModuleMusicTest, ThePlayedTimeNeverGoesBackwards) {
  ASSERT_TRUE(music->play(tune, 0).ok);
  double last = 0;
  long reads = 0, backwards = 0;
  const auto until =
      std::chrono::steady_clock::now() + std::chrono::duration<double>(module.songSeconds() + 0.2);
  while (std::chrono::steady_clock::now() < until) {
    const double now = music->playedSeconds();
    if (now < last) ++backwards;
    last = std::max(last, now);
    ++reads;
  }
  EXPECT_EQ(backwards, 0) << "of " << reads << " reads";
  EXPECT_GT(last, 1.0) << "the music played on meanwhile";
}

TEST_F(ModuleMusicTest, FilesThatAreNotMusicAreReportedAndLeaveItSilent) {
  const std::filesystem::path text = folder.path() / "notes.txt";
  const std::filesystem::path cut = folder.path() / "cut.mod";
  const std::filesystem::path fifo = folder.path() / "pipe.mod";
  ASSERT_TRUE(writeFileAtomically(text, std::string(4000, 'x')).ok);
  ASSERT_TRUE(writeFileAtomically(cut, test::writeTestModule(module).substr(0, 700)).ok);
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const std::filesystem::path files[] = {
      "", folder.path() / "missing.xm", folder.path(), text, cut, fifo};
  for (const std::filesystem::path& file : files) {
    ASSERT_TRUE(music->play(tune, 0).ok);
    const Result played = music->play(file, 0);  // a FIFO must not wait for a writer
    EXPECT_FALSE(played.ok) << file;
    EXPECT_NE(played.message.find(file.filename().string()), std::string::npos) << played.message;
    EXPECT_FALSE(music->position()) << "the music before it stopped: " << file;
  }
}

TEST(SamplePreview, ReachesTheOutputSampleForSample) {
  // SDL's disk driver writes what it would have played to a file.
  TestFolder folder{"sample-preview"};
  const std::filesystem::path capture = folder.path() / "capture.raw";
  ::setenv("SDL_AUDIODRIVER", "disk", 1);
  ::setenv("SDL_DISKAUDIOFILE", capture.c_str(), 1);
  std::vector<int16_t> frames(3000);
  for (std::size_t i = 0; i < frames.size(); ++i) {
    frames[i] = static_cast<int16_t>(i * 37 % 60000 - 30000);
  }
  {
    Outcome<std::unique_ptr<AudioOutput>> opened = AudioOutput::open();
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    ASSERT_TRUE(opened.ok) << opened.message;
    ASSERT_EQ(opened.value->driver(), "disk");
    SamplePreview preview(*opened.value);
    preview.play(frames);
    ASSERT_TRUE(waitFor([&] { return !preview.playing(); }));
    std::this_thread::sleep_for(100ms);  // the last block leaves the driver
  }
  const FileContents captured = readWholeFile(capture);
  ASSERT_TRUE(captured.ok) << captured.message;
  const auto* words = reinterpret_cast<const int16_t*>(captured.bytes.data());
  const std::size_t count = captured.bytes.size() / 2;
  std::size_t start = 0;
  while (start < count && words[start] == 0) ++start;
  ASSERT_GE(count - start, 2 * frames.size());
  for (std::size_t i = 0; i < frames.size(); ++i) {
    ASSERT_EQ(words[start + 2 * i], frames[i]) << "left, frame " << i;
    ASSERT_EQ(words[start + 2 * i + 1], frames[i]) << "right, frame " << i;
  }
  EXPECT_EQ(words[start + 2 * frames.size()], 0) << "silence after it";
}

}  // namespace
}  // namespace wf::audio
