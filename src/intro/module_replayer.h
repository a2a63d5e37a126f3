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
#include "pack/module_format.h"

namespace wf::intro {

class ModuleReplayer final : public Music {
  struct Channel;

 public:
  // Null for bytes that are no four-channel module.
  static std::unique_ptr<ModuleReplayer> open(std::span<const uint8_t> bytes, int rate);

  // What each effect does when its row starts and on the row's later ticks, with the two digits
  // of its parameter; null where an effect does nothing then. An intro's build keeps the steps of
  // the effects its song uses and no others (kModuleEffects), so the linker leaves the rest out.
  using EffectStep = void (ModuleReplayer::*)(Channel& c, int x, int y);
  struct Effects {
    std::array<EffectStep, 16> row{}, tick{}, extendedRow{};
  };
  // The steps of the effects in `used` (bit e: effect e, bit 16 + x: effect Ex).
  static constexpr Effects effectsFor(uint32_t used);

  void render(float* out, int frames) override;
  bool finished() const override { return finished_; }
  double playedSeconds() const override { return static_cast<double>(framesPlayed_) / rate_; }

 private:
  struct Sample {
    int start = 0, length = 0;  // into data_, bytes
    int volume = 0;
    int loopStart = 0, loopLength = 0;  // bytes; a loop of 2 bytes or less does not loop
  };
  using Cell = module::Cell;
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

  // The effects' steps at a row's start.
  void setPortamentoSpeed(Channel& c, int x, int y);
  void setVibrato(Channel& c, int x, int y);
  void setTremolo(Channel& c, int x, int y);
  void jumpToOrder(Channel& c, int x, int y);
  void setVolume(Channel& c, int x, int y);
  void breakPattern(Channel& c, int x, int y);
  void extendedAtRow(Channel& c, int x, int y);
  void fineSlideUp(Channel& c, int x, int y);
  void fineSlideDown(Channel& c, int x, int y);
  void loopPattern(Channel& c, int x, int y);
  void fineVolumeUp(Channel& c, int x, int y);
  void fineVolumeDown(Channel& c, int x, int y);
  void cutAtRow(Channel& c, int x, int y);
  void delayPattern(Channel& c, int x, int y);
  void setSpeed(Channel& c, int x, int y);
  // ... and on the later ticks.
  void arpeggio(Channel& c, int x, int y);
  void slideUp(Channel& c, int x, int y);
  void slideDown(Channel& c, int x, int y);
  void portamentoTick(Channel& c, int x, int y);
  void vibratoTick(Channel& c, int x, int y);
  void portamentoAndVolumeSlide(Channel& c, int x, int y);
  void vibratoAndVolumeSlide(Channel& c, int x, int y);
  void volumeSlideTick(Channel& c, int x, int y);
  void extendedAtTick(Channel& c, int x, int y);
  void tremoloTick(Channel& c, int x, int y);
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

constexpr ModuleReplayer::Effects ModuleReplayer::effectsFor(uint32_t used) {
  Effects e;
  const auto keep = [used](int bit, EffectStep step) { return used >> bit & 1 ? step : nullptr; };
  const auto row = [&](int effect, EffectStep step) { e.row[effect] = keep(effect, step); };
  const auto tick = [&](int effect, EffectStep step) { e.tick[effect] = keep(effect, step); };
  const auto extended = [&](int x, EffectStep step) { e.extendedRow[x] = keep(16 + x, step); };
  row(3, &ModuleReplayer::setPortamentoSpeed);
  row(4, &ModuleReplayer::setVibrato);
  row(7, &ModuleReplayer::setTremolo);
  row(0xB, &ModuleReplayer::jumpToOrder);
  row(0xC, &ModuleReplayer::setVolume);
  row(0xD, &ModuleReplayer::breakPattern);
  row(0xE, &ModuleReplayer::extendedAtRow);
  row(0xF, &ModuleReplayer::setSpeed);
  extended(1, &ModuleReplayer::fineSlideUp);
  extended(2, &ModuleReplayer::fineSlideDown);
  extended(6, &ModuleReplayer::loopPattern);
  extended(0xA, &ModuleReplayer::fineVolumeUp);
  extended(0xB, &ModuleReplayer::fineVolumeDown);
  extended(0xC, &ModuleReplayer::cutAtRow);
  extended(0xE, &ModuleReplayer::delayPattern);
  tick(0, &ModuleReplayer::arpeggio);
  tick(1, &ModuleReplayer::slideUp);
  tick(2, &ModuleReplayer::slideDown);
  tick(3, &ModuleReplayer::portamentoTick);
  tick(4, &ModuleReplayer::vibratoTick);
  tick(5, &ModuleReplayer::portamentoAndVolumeSlide);
  tick(6, &ModuleReplayer::vibratoAndVolumeSlide);
  tick(7, &ModuleReplayer::tremoloTick);
  tick(0xA, &ModuleReplayer::volumeSlideTick);
  tick(0xE, &ModuleReplayer::extendedAtTick);
  return e;
}

// The steps the intro plays with: every effect's, unless the intro's build names its song's.
extern const ModuleReplayer::Effects kModuleEffects;

}  // namespace wf::intro
