// Writes the example demo's music, examples/demo.mod, and the sounds of its drums,
// examples/demo.wsp: a four-channel tune in A minor whose rows pass four times per track row of
// the demo (speed 4 at 125 beats per minute: 80 ms a row, so four rows are exactly the 320 ms of
// the track's pace 5). The kick falls on every second track row, where the demo's beats are; the
// last pattern fades out as the demo's picture does. The bass and the lead are short loops
// computed here; the kick and the hi-hat are Sample generator sounds, put into the module as an
// author would: saved as WAV and loaded into a tracker, which makes them 8-bit and trims the
// silence at their ends. So the example needs no outside sound, and its intro makes the drums
// from their commands.

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <initializer_list>
#include <memory>
#include <numbers>
#include <utility>

#include "base/file_io.h"
#include "module_writer.h"
#include "samplegen/sample_files.h"
#include "samplegen/sound_render.h"

namespace {

using wf::tools::ModCell;
using wf::tools::ModPattern;
using wf::tools::ModSample;
using wf::tools::ModSong;
using wf::tools::notePeriod;

enum Instrument { kBass = 1, kLead = 2, kKick = 3, kHat = 4 };

ModSample bass() {
  // A pulse of 64 bytes: an octave below the lead's waveform for the same note.
  ModSample s;
  for (int i = 0; i < 64; ++i) s.data.push_back(static_cast<int8_t>(i < 20 ? 70 : -70));
  s.loopLength = 64;
  s.volume = 44;
  return s;
}

ModSample lead() {
  // A triangle with a little of its octave, 32 bytes.
  ModSample s;
  for (int i = 0; i < 32; ++i) {
    const double phase = i / 32.0;
    const double triangle = phase < 0.5 ? 4 * phase - 1 : 3 - 4 * phase;
    const double octave = std::sin(4 * std::numbers::pi * phase);
    s.data.push_back(static_cast<int8_t>(std::lround(80 * triangle + 20 * octave)));
  }
  s.loopLength = 32;
  s.volume = 40;
  return s;
}

struct Step {
  wf::SampleOpcode opcode;
  std::initializer_list<int> params;
};

void putSound(wf::SampleGenerator& gen, int slot, std::initializer_list<Step> steps) {
  wf::SampleSlot& sound = gen.slots[slot];
  for (const Step& step : steps) {
    wf::SampleCommand& c = sound.commands[sound.count++];
    c.opcode = step.opcode;
    std::copy(step.params.begin(), step.params.end(), c.params.begin());
  }
}

// The drums, sample 0 and 1 of demo.wsp. Both are played at C-3 (about 16,726 frames a second),
// so they sound lower and longer than made: a tenth of a second each as made.
void drumSounds(wf::SampleGenerator& gen) {
  putSound(gen, 0,
           {{wf::kSetSize, {1}},
            {wf::kBaseDrum, {}},
            {wf::kEnv, {0, 64, 100, 0}},
            {wf::kNormalise, {}}});
  putSound(gen, 1,
           {{wf::kSetSize, {1}},
            {wf::kNoise, {1760, 200}},
            {wf::kEnv, {0, 64, 30, 0}},
            {wf::kEnv, {30, 0, 100, 0}}});
}

// A sound as a tracker loads its WAV into a MOD: rounded to 8 bits, the silence at both ends
// trimmed, an even number of bytes.
ModSample fromSound(const wf::SampleSlot& slot, int volume) {
  const std::vector<int16_t> sound =
      wf::renderSound(slot.length, {slot.commands.data(), static_cast<std::size_t>(slot.count)});
  ModSample s;
  for (const int16_t v : sound)
    s.data.push_back(static_cast<int8_t>(std::min(127, (v + 128) >> 8)));
  while (!s.data.empty() && s.data.back() == 0) s.data.pop_back();
  const auto loud = std::find_if(s.data.begin(), s.data.end(), [](int8_t v) { return v != 0; });
  s.data.erase(s.data.begin(), loud);
  if (s.data.size() % 2) s.data.push_back(0);
  s.volume = volume;
  return s;
}

// The chords of each 16 rows: A minor, F, C, G (as semitones above C, and octave of the bass).
constexpr int kRoots[4] = {9, 5, 0, 7};
constexpr int kChords[4][3] = {{9, 0, 4}, {5, 9, 0}, {0, 4, 7}, {7, 11, 2}};

// Variation 0: bass and drums; 1: with an arpeggio; 2: with the arpeggio climbing and more
// kicks; 3: the ending, every channel fading out over the pattern.
ModPattern pattern(int variation) {
  ModPattern p{};
  for (int row = 0; row < 64; ++row) {
    const int bar = row / 16;
    auto& cells = p[row];
    if (row % 4 == 0 || (variation > 0 && row % 4 == 3)) {
      cells[0] = {kBass, notePeriod(1, kRoots[bar]), 0xE, 0xC4};  // cut after four ticks
    }
    if (variation > 0 && row % 2 == 0) {
      // An arpeggio of the chord, climbing with the variation.
      const int note = kChords[bar][(row / 2) % 3];
      cells[1] = {kLead, notePeriod(variation == 2 && row % 8 == 6 ? 3 : 2, note), 0xE, 0xC3};
    }
    if (row % 8 == 0 || (variation == 2 && row % 16 == 14)) cells[2] = {kKick, notePeriod(3, 0)};
    if (row % 4 == 2) cells[3] = {kHat, notePeriod(3, 0)};
  }
  if (variation == 3) {
    for (int row = 0; row < 64; ++row) {
      for (ModCell& cell : p[row]) {
        if (cell.sample != 0) cell.effect = 0xC, cell.param = 40 - 40 * row / 64;  // volume
      }
    }
  }
  p[0][3] = {0, 0, 0xF, 4};    // speed 4
  p[1][3] = {0, 0, 0xF, 125};  // 125 beats per minute
  return p;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: module_builder OUT.mod OUT.wsp\n");
    return 2;
  }
  auto sounds = std::make_unique<wf::SampleGenerator>();
  drumSounds(*sounds);
  sounds->currentStage = sounds->slots[0].count - 1;  // the Sample generator shows the kick
  ModSong song;
  song.title = "wobbleforge demo";
  song.samples = {bass(), lead(), fromSound(sounds->slots[0], 64), fromSound(sounds->slots[1], 32)};
  song.patterns = {pattern(0), pattern(1), pattern(2), pattern(3)};
  // One pattern a 16-row part of the track: the valley, the orbit, the echoes, the shapes, the end.
  song.orders = {0, 1, 1, 2, 1, 2, 2, 1, 2, 2, 1, 2, 3};
  for (const auto& [file, bytes] : {std::pair{argv[1], wf::tools::writeMod(song)},
                                    std::pair{argv[2], wf::writeSamplePack(*sounds)}}) {
    const wf::Result written = wf::writeFileAtomically(file, bytes);
    if (!written.ok) {
      std::fprintf(stderr, "module_builder: %s: %s\n", file, written.message.c_str());
      return 1;
    }
  }
  return 0;
}
