// Writes the example demo's music, examples/demo.mod: a four-channel tune in A minor whose rows
// pass four times per track row of the demo (speed 4 at 125 beats per minute: 80 ms a row, so
// four rows are exactly the 320 ms of the track's pace 5). The kick falls on every second track
// row, where the demo's beats are; the last pattern fades out as the demo's picture does. Its
// instruments are computed here, so the example needs no outside sound.

#include <cmath>
#include <cstdio>
#include <numbers>

#include "base/file_io.h"
#include "module_writer.h"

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

ModSample kick() {
  // A sine falling in pitch and dying away, played at C-2 (about 8,363 bytes a second).
  ModSample s;
  double phase = 0;
  for (int i = 0; i < 2400; ++i) {
    const double t = i / 8363.0;
    phase += 2 * std::numbers::pi * (45 + 110 * std::exp(-t * 30)) / 8363.0;
    s.data.push_back(static_cast<int8_t>(std::lround(120 * std::exp(-t * 9) * std::sin(phase))));
  }
  return s;
}

ModSample hat() {
  // Noise from a fixed generator, dying away quickly.
  ModSample s;
  uint32_t state = 12345;
  for (int i = 0; i < 800; ++i) {
    state = state * 214013 + 2531011;
    const int noise = static_cast<int>((state >> 16) & 0xFF) - 128;
    s.data.push_back(static_cast<int8_t>(std::lround(noise * 0.7 * std::exp(-i / 150.0))));
  }
  s.volume = 32;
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
    if (row % 8 == 0 || (variation == 2 && row % 16 == 14)) cells[2] = {kKick, notePeriod(2, 0)};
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
  if (argc != 2) {
    std::fprintf(stderr, "usage: module_builder OUT.mod\n");
    return 2;
  }
  ModSong song;
  song.title = "wobbleforge demo";
  song.samples = {bass(), lead(), kick(), hat()};
  song.patterns = {pattern(0), pattern(1), pattern(2), pattern(3)};
  // One pattern a 16-row part of the track: the valley, the orbit, the echoes, the shapes, the end.
  song.orders = {0, 1, 1, 2, 1, 2, 2, 1, 2, 2, 1, 2, 3};
  const wf::Result written = wf::writeFileAtomically(argv[1], wf::tools::writeMod(song));
  if (!written.ok) {
    std::fprintf(stderr, "module_builder: %s: %s\n", argv[1], written.message.c_str());
    return 1;
  }
  return 0;
}
