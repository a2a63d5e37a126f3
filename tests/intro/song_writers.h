#pragma once
// S3M, XM and IT files written by the tests themselves, so the replayer is held against libopenmpt
// on songs that use the formats' instruments, envelopes, new-note actions and filters, and no
// outside music file is needed. Each writer takes the format's own notes, effect letters or
// digits and parameters as the tracker would save them.

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace wf::test {

// One waveform: a few harmonics of a tone with `period` frames, 8- or 16-bit.
struct TestSample {
  std::vector<int16_t> frames;
  int period = 0;  // of the tone
  double brightness = 0;
  bool sixteenBit = false;
  int loopStart = 0, loopEnd = 0;  // no loop when equal
  bool pingPong = false;
  int sustainStart = 0, sustainEnd = 0;  // IT only
  int volume = 64;
  int c5speed = 8363;
  int pan = -1;                        // 0 .. 64 (IT) or 0 .. 255 (XM); -1 none
  int relativeNote = 0, finetune = 0;  // XM
  int vibratoType = 0, vibratoSweep = 0, vibratoDepth = 0, vibratoRate = 0;
};

inline TestSample toneSample(int length, int period, double brightness, bool sixteenBit = false) {
  TestSample s;
  s.sixteenBit = sixteenBit;
  s.period = period;
  s.brightness = brightness;
  for (int i = 0; i < length; ++i) {
    double v = 0;
    for (int h = 1; h <= 6; ++h)
      v += std::pow(brightness, h - 1) * std::sin(2 * M_PI * h * i / period) / h;
    s.frames.push_back(static_cast<int16_t>(std::lround(v * 14000)));
  }
  s.loopStart = length - period * (length / period / 2);
  s.loopEnd = length;
  return s;
}

struct TestEnvelope {
  std::vector<std::pair<int, int>>
      points;  // tick, value (XM 0 .. 64; IT volume 0 .. 64, others -32 .. 32)
  bool on = false, loop = false, sustain = false, filter = false;
  int loopStart = 0, loopEnd = 0, sustainStart = 0, sustainEnd = 0;
};

struct TestInstrument {
  int sample = 1;  // every note plays this sample (1-based)
  TestEnvelope volume, pan, pitch;
  int fadeout = 0;
  int newNoteAction = 0, duplicateCheck = 0, duplicateAction = 0;  // IT
  int cutoff = -1, resonance = -1;                                 // IT: 0 .. 127, -1 none
  int globalVolume = 128;
};

struct TestCell {
  int note = -1;  // 0 .. 119 (C-0 .. B-9); -2: note off, -3: note cut (IT, S3M)
  int instrument = 0;
  int volume = -1;            // the format's volume column byte; -1 none
  int effect = 0, param = 0;  // S3M and IT: 1 .. 26 for A .. Z; XM: 0 .. 35 as saved
};

struct TestSong {
  int channels = 4;
  int speed = 6, tempo = 125;
  int globalVolume = 128;  // S3M 0 .. 64, XM ignored, IT 0 .. 128
  int mixVolume = 48;
  bool linear = true;                           // XM and IT
  std::vector<int> pan;                         // per channel: S3M 0 .. 15, IT 0 .. 64
  std::vector<std::vector<TestCell>> patterns;  // rows × channels
  int rows = 64;
  std::vector<int> orders;
  std::vector<TestSample> samples;
  std::vector<TestInstrument> instruments;  // XM always, IT when not empty
  TestCell& at(int pattern, int row, int channel) {
    if (patterns.size() <= static_cast<std::size_t>(pattern)) {
      patterns.resize(pattern + 1,
                      std::vector<TestCell>(static_cast<std::size_t>(rows * channels)));
    }
    return patterns[pattern][static_cast<std::size_t>(row * channels + channel)];
  }
};

// Each channel's notes on samples of its own, tones of a period no other channel plays: two
// channels on one sample and pitch add up or cancel by their phase, which no two players share.
void giveChannelsTheirOwnSamples(TestSong& song);

std::string writeS3m(const TestSong& song);
std::string writeXm(const TestSong& song);
std::string writeIt(const TestSong& song);

}  // namespace wf::test
