#pragma once
// A small four-channel module written by the tests themselves: one sample (a looped square wave),
// a note on each row, the speed and tempo set on row 0 so that rows pass quickly.

#include <cstdint>
#include <string>

namespace wf::test {

struct TestModule {
  int orders = 2;   // each plays pattern 0: 64 rows
  int speed = 1;    // ticks per row
  int tempo = 250;  // beats per minute: a tick lasts 2.5 / tempo seconds
  double rowSeconds() const { return speed * 2.5 / tempo; }
  double songSeconds() const { return orders * 64 * rowSeconds(); }
};

inline std::string writeTestModule(const TestModule& m) {
  std::string out(20, '\0');
  out.replace(0, 10, "wf test tune");
  out.resize(20);
  auto word = [&out](int v) {
    out.push_back(static_cast<char>(v >> 8));
    out.push_back(static_cast<char>(v & 0xFF));
  };
  constexpr int kSampleBytes = 256;
  for (int s = 0; s < 31; ++s) {
    out.append(22, '\0');
    word(s == 0 ? kSampleBytes / 2 : 0);  // length in words
    out.push_back(0);                     // finetune
    out.push_back(s == 0 ? 64 : 0);       // volume
    word(0);                              // loop start
    word(s == 0 ? kSampleBytes / 2 : 1);  // loop length
  }
  out.push_back(static_cast<char>(m.orders));
  out.push_back(127);
  for (int o = 0; o < 128; ++o) out.push_back(0);
  out += "M.K.";
  auto cell = [&out](int sample, int period, int effect, int param) {
    out.push_back(static_cast<char>((sample & 0xF0) | (period >> 8)));
    out.push_back(static_cast<char>(period & 0xFF));
    out.push_back(static_cast<char>((sample & 0x0F) << 4 | effect));
    out.push_back(static_cast<char>(param));
  };
  for (int row = 0; row < 64; ++row) {
    cell(1, 428, row == 0 ? 0xF : 0, row == 0 ? m.speed : 0);
    cell(0, 0, row == 0 ? 0xF : 0, row == 0 ? m.tempo : 0);
    cell(0, 0, 0, 0);
    cell(0, 0, 0, 0);
  }
  for (int i = 0; i < kSampleBytes; ++i) out.push_back(static_cast<char>(i % 32 < 16 ? 60 : -60));
  return out;
}

}  // namespace wf::test
