#pragma once
// Writes four-channel module music (the "M.K." format every tracker plays): the example demo's
// music and the modules the tests play are made with it, so no outside music file is needed.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace wf::tools {

struct ModSample {
  std::vector<int8_t> data;  // an even number of bytes
  int volume = 64;
  int loopStart = 0, loopLength = 0;  // bytes; no loop when the length is 0
};

struct ModCell {
  int sample = 0;  // 1 to 31, 0: none
  int period = 0;  // the note as an Amiga period (428 is C-2), 0: none
  int effect = 0, param = 0;
};

using ModPattern = std::array<std::array<ModCell, 4>, 64>;

struct ModSong {
  std::string title;
  std::vector<ModSample> samples;  // at most 31
  std::vector<ModPattern> patterns;
  std::vector<int> orders;  // the patterns in play order
};

// Periods of the notes C to B in octaves 1, 2 and 3.
inline int notePeriod(int octave, int semitone) {
  static constexpr int kOctave1[12] = {856, 808, 762, 720, 678, 640, 604, 570, 538, 508, 480, 453};
  return kOctave1[semitone] >> (octave - 1);
}

inline std::string writeMod(const ModSong& song) {
  std::string out = song.title.substr(0, 20);
  out.resize(20, '\0');
  auto word = [&out](int v) {
    out.push_back(static_cast<char>(v >> 8 & 0xFF));
    out.push_back(static_cast<char>(v & 0xFF));
  };
  for (std::size_t s = 0; s < 31; ++s) {
    const ModSample* sample = s < song.samples.size() ? &song.samples[s] : nullptr;
    out.append(22, '\0');
    word(sample ? static_cast<int>(sample->data.size() / 2) : 0);
    out.push_back(0);  // finetune
    out.push_back(static_cast<char>(sample ? sample->volume : 0));
    word(sample ? sample->loopStart / 2 : 0);
    word(sample && sample->loopLength > 0 ? sample->loopLength / 2 : 1);
  }
  out.push_back(static_cast<char>(song.orders.size()));
  out.push_back(127);
  for (std::size_t o = 0; o < 128; ++o) {
    out.push_back(static_cast<char>(o < song.orders.size() ? song.orders[o] : 0));
  }
  out += "M.K.";
  for (const ModPattern& pattern : song.patterns) {
    for (const auto& row : pattern) {
      for (const ModCell& c : row) {
        out.push_back(static_cast<char>((c.sample & 0xF0) | (c.period >> 8 & 0x0F)));
        out.push_back(static_cast<char>(c.period & 0xFF));
        out.push_back(static_cast<char>((c.sample & 0x0F) << 4 | (c.effect & 0x0F)));
        out.push_back(static_cast<char>(c.param));
      }
    }
  }
  for (const ModSample& s : song.samples) {
    out.append(reinterpret_cast<const char*>(s.data.data()), s.data.size());
  }
  return out;
}

}  // namespace wf::tools
