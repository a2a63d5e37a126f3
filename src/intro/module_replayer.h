#pragma once
// The intro's own player of four-channel modules ("M.K." and its kin): 31 samples, 64-row
// patterns, speed and tempo, the effects trackers write (arpeggio, slides, tone portamento,
// vibrato, tremolo, sample offset, volume, jumps and breaks, the E commands for fine slides,
// loops, retriggers, cuts and delays). Channels 1 and 4 sound left, 2 and 3 right, as on the
// machine the format comes from. The song ends where it would play a row a second time, or behind
// its last order. Sample finetune is not applied.

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "intro/music.h"

namespace wf::intro {

class ModuleReplayer final : public Music {
 public:
  // Null for bytes that are no four-channel module.
  static std::unique_ptr<ModuleReplayer> open(std::span<const uint8_t> bytes, int rate);

  void render(float* out, int frames) override;
  bool finished() const override { return finished_; }
  double playedSeconds() const override { return static_cast<double>(framesPlayed_) / rate_; }

 private:
  struct Sample {
    int start = 0, length = 0;  // into data_, bytes
    int volume = 0;
    int loopStart = 0, loopLength = 0;  // bytes; a loop of 2 bytes or less does not loop
  };
  struct Cell {
    int sample, period, effect, param;
  };
  struct Channel {
    int sample = -1;
    double position = 0;
    bool playing = false;
    int period = 0, shownPeriod = 0, volume = 0, shownVolume = 0;
    int portaTarget = 0, portaSpeed = 0;
    int vibratoSpeed = 0, vibratoDepth = 0, vibratoPhase = 0;
    int tremoloSpeed = 0, tremoloDepth = 0, tremoloPhase = 0;
    int offset = 0;
    int loopRow = 0, loopCount = 0;
    float gain = 0;  // as heard: it follows the volume over a few frames, so cuts do not click
    Cell cell{};
  };

  ModuleReplayer(int rate) : rate_(rate) {}
  bool parse(std::span<const uint8_t> bytes);
  void startRow();
  void trigger(Channel& c, const Cell& cell);
  void tick();
  void tickEffects(Channel& c);
  void volumeSlide(Channel& c, int param);
  void tonePortamento(Channel& c);
  void vibrato(Channel& c);
  void mix(float* out, int frames);
  const Cell& cellAt(int pattern, int row, int channel) const;

  int rate_;
  std::vector<int8_t> data_;
  std::array<Sample, 31> samples_{};
  std::vector<Cell> cells_;  // pattern, row, channel
  std::array<uint8_t, 128> orders_{};
  int songLength_ = 0;
  std::vector<bool> playedRows_;  // order * 64 + row

  std::array<Channel, 4> channels_{};
  int speed_ = 6, tempo_ = 125;
  int order_ = 0, row_ = 0, tickInRow_ = 0, patternDelay_ = 0;
  int nextOrder_ = -1, nextRow_ = 0;
  double framesLeftInTick_ = 0;
  long long framesPlayed_ = 0;
  bool finished_ = false;
};

}  // namespace wf::intro
