#pragma once
// A small module written by the tests themselves: one looped square wave with a note on each row,
// the speed and tempo set on row 0 so that rows pass quickly.

#include <string>

#include "module_writer.h"

namespace wf::test {

struct TestModule {
  int orders = 2;   // each plays pattern 0: 64 rows
  int speed = 1;    // ticks per row
  int tempo = 250;  // beats per minute: a tick lasts 2.5 / tempo seconds
  double rowSeconds() const { return speed * 2.5 / tempo; }
  double songSeconds() const { return orders * 64 * rowSeconds(); }
};

inline std::string writeTestModule(const TestModule& m) {
  tools::ModSong song;
  song.title = "wf test tune";
  tools::ModSample square;
  for (int i = 0; i < 256; ++i) square.data.push_back(static_cast<int8_t>(i % 32 < 16 ? 60 : -60));
  square.loopLength = 256;
  song.samples.push_back(square);
  tools::ModPattern pattern{};
  for (auto& row : pattern) row[0] = {1, 428, 0, 0};
  pattern[0][0] = {1, 428, 0xF, m.speed};
  pattern[0][1] = {0, 0, 0xF, m.tempo};
  song.patterns.push_back(pattern);
  song.orders.assign(static_cast<std::size_t>(m.orders), 0);
  return tools::writeMod(song);
}

}  // namespace wf::test
