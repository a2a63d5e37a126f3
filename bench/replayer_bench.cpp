// The intro's replayer against libopenmpt, the editor's player, both opening a song and
// rendering its first 10 seconds at 44,100 Hz: a 32-channel IT written here (every channel busy
// with its own instrument, envelopes and effects) and the example demo's four-channel MOD.
// Goal: the replayer at most as slow as libopenmpt (a ratio of at most 1 against "Libopenmpt").

#include <libopenmpt/libopenmpt.hpp>

#include <sstream>
#include <string>
#include <vector>

#include "base/file_io.h"
#include "intro/music.h"
#include "music/song_readers.h"
#include "music/song_store.h"
#include "ratio_reporter.h"
#include "song_writers.h"

namespace {

using namespace wf;

constexpr int kRate = 44100, kSeconds = 10, kBlock = 1024;

std::string busySong(int channels) {
  test::TestSong song;
  song.channels = channels;
  song.speed = 4;
  song.tempo = 140;
  song.samples.push_back(test::toneSample(6000, 60, 0.7));
  song.samples.push_back(test::toneSample(8000, 90, 0.8, true));
  test::TestInstrument lead;
  lead.sample = 1;
  lead.volume = {{{0, 64}, {20, 40}, {60, 20}}, true, true, false, false, 1, 2};
  lead.newNoteAction = 1;
  lead.fadeout = 128;
  test::TestInstrument pad;
  pad.sample = 2;
  pad.pan = {{{0, -20}, {40, 20}}, true, true, false, false, 0, 1};
  pad.cutoff = 100;
  pad.resonance = 20;
  song.instruments = {lead, pad};
  const int effects[][2] = {{8, 0x46}, {4, 0x02}, {10, 0x37}, {0, 0}};
  for (int row = 0; row < 64; ++row) {
    for (int c = 0; c < channels; ++c) {
      // The pattern shifts by one row per channel, so each channel gets a note every fourth row
      // and only an effect between. At row 0 channel 4 gets note 36 + 28 = 64 with instrument 1;
      // at row 1 channel 3 gets 36 + 22 = 58 with instrument 2.
      const auto& [effect, param] = effects[(row + c) % 4];
      if ((row + c) % 4 == 0)
        song.at(0, row, c) = {36 + (c * 7 + row) % 48, 1 + c % 2, -1, effect, param};
      else
        song.at(0, row, c) = {-1, 0, -1, effect, param};
    }
  }
  // Four passes of 64 rows, at 4 ticks a row and 2.5 / 140 s a tick, last about 18 seconds, so the
  // song outlasts the 10 seconds rendered.
  song.orders = {0, 0, 0, 0};
  test::giveChannelsTheirOwnSamples(song);
  return test::writeIt(song);
}

const std::string& songOf(int channels) {
  // Both songs are made on the first call, whichever is asked for. The benchmarks make that call
  // before their timed loops, so the work stays out of the figures.
  static const std::string demo = readWholeFile(std::string(WF_EXAMPLES) + "/demo.mod").bytes;
  static const std::string busy = busySong(32);
  return channels == 4 ? demo : busy;
}

void Libopenmpt(benchmark::State& state) {
  const std::string& bytes = songOf(static_cast<int>(state.range(0)));
  std::vector<float> out(2 * kBlock);
  for (auto _ : state) {
    std::istringstream in(bytes);
    openmpt::module module(in);
    // Whole blocks only: 441,000 frames take 431 calls and give 441,344 frames, the same for both
    // players.
    for (int done = 0; done < kRate * kSeconds; done += kBlock) {
      module.read_interleaved_stereo(kRate, kBlock, out.data());
    }
    benchmark::DoNotOptimize(out.data());
  }
}

void SongPlayer(benchmark::State& state) {
  music::SongRead read = music::readSong(
      {reinterpret_cast<const uint8_t*>(songOf(static_cast<int>(state.range(0))).data()),
       songOf(static_cast<int>(state.range(0))).size()});
  music::stripSong(*read.song);
  // Converting the song happens once, ahead of the timing; the loop measures opening the stored
  // form and rendering it.
  const std::string stored = music::storeSong(*read.song);
  std::vector<float> out(2 * kBlock);
  for (auto _ : state) {
    std::unique_ptr<intro::Music> music = intro::openModuleMusic(
        {reinterpret_cast<const uint8_t*>(stored.data()), stored.size()}, kRate);
    for (int done = 0; done < kRate * kSeconds; done += kBlock) music->render(out.data(), kBlock);
    benchmark::DoNotOptimize(out.data());
  }
}

// Both register the same channel counts because a ratio needs a baseline run with the same
// argument.
BENCHMARK(Libopenmpt)->Arg(4)->Arg(32)->Unit(benchmark::kMillisecond);
BENCHMARK(SongPlayer)->Arg(4)->Arg(32)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  return wf::bench::runWithRatios(argc, argv, "Libopenmpt");
}
