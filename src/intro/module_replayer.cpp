/*
 * Plays a four-channel module from memory as interleaved stereo floats. open parses the bytes once
 * into samples, orders and cells; from then on render drives everything, cutting the output into
 * ticks, calling tick for each and letting mix add up the channels. A row's first tick goes
 * through startRow and its later ones through tickEffects, and both find the effects' steps in
 * kModuleEffects. Steps change `period` and `volume` to last, or `shownPeriod` and `shownVolume`
 * for one tick, and mix hears only the shown pair. Jumps wait in nextOrder_ and nextRow_ until the
 * row is over.
 */
#include "intro/module_replayer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace wf::intro {

namespace {

// Only the slides are held to these bounds; a tone portamento runs to whatever period its note
// names.
constexpr int kMinPeriod = 113, kMaxPeriod = 856;
constexpr double kPaulaClock = 3546895.0;  // the PAL machine's sample clock
// Each channel's share of a side (two play on each): as loud as other players play modules.
constexpr float kChannelGain = 0.35f;
// A volume change is heard over this many frames (up, down): about 0.4 and 1 ms.
constexpr float kRampUpFrames = 16, kRampDownFrames = 42;

constexpr uint8_t kVibratoSine[32] = {0,   24,  49,  74,  97,  120, 141, 161, 180, 197, 212,
                                      224, 235, 244, 250, 253, 255, 253, 250, 244, 235, 224,
                                      212, 197, 180, 161, 141, 120, 97,  74,  49,  24};

// Big-endian, as modules store their numbers. The caller keeps at + 1 inside the span.
int word(std::span<const uint8_t> b, std::size_t at) {
  return b[at] << 8 | b[at + 1];
}

// The phase runs from 0 to 63: the low five bits pick the table entry and bit 5 the sign, so phase
// 40 is entry 8 negated.
int waveform(int phase) {
  const int v = kVibratoSine[phase & 31];
  return (phase & 32) ? -v : v;
}

}  // namespace

std::unique_ptr<ModuleReplayer> ModuleReplayer::open(std::span<const uint8_t> bytes, int rate) {
  // The constructor is private, so std::make_unique could not reach it.
  std::unique_ptr<ModuleReplayer> replayer(new ModuleReplayer(rate));
  if (!replayer->parse(bytes)) return nullptr;
  return replayer;
}

std::unique_ptr<Music> openModuleMusic(std::span<const uint8_t> bytes, int rate) {
  return ModuleReplayer::open(bytes, rate);
}

bool ModuleReplayer::parse(std::span<const uint8_t> bytes) {
  const int patterns = module::patternCount(bytes);
  // This has to stand ahead of the reads below, which use fixed offsets and do not check the size
  // themselves.
  if (patterns == 0) return false;
  // At most 128, because orders_ and playedRows_ have room for that many orders.
  songLength_ = std::clamp<int>(bytes[module::kSongLengthAt], 1, 128);
  std::memcpy(orders_.data(), bytes.data() + module::kOrdersAt, 128);
  const std::size_t sampleData =
      module::kHeaderBytes + static_cast<std::size_t>(patterns) * module::kPatternBytes;
  cells_.resize(static_cast<std::size_t>(patterns) * 64 * 4);
  for (std::size_t i = 0; i < cells_.size(); ++i) cells_[i] = module::cellAt(bytes, i);
  data_.assign(bytes.begin() + static_cast<std::ptrdiff_t>(sampleData), bytes.end());
  int start = 0;
  for (int s = 0; s < 31; ++s) {
    const std::size_t at = 20 + 30 * static_cast<std::size_t>(s);
    Sample& sample = samples_[s];
    sample.start = start;
    // The samples lie back to back, so each one starts where the lengths before it add up to.
    // Lengths are stored in two-byte words, hence the doubling. A length beyond the data is cut:
    // with 1000 bytes of data and a start of 900, a declared 400 becomes 100, and the samples
    // behind it get 0.
    sample.length = std::clamp(word(bytes, at + 22) * 2, 0, static_cast<int>(data_.size()) - start);
    sample.volume = std::min<int>(bytes[at + 25], 64);
    sample.loopStart = std::min(word(bytes, at + 26) * 2, sample.length);
    // The loop is cut to end inside the sample, so mix never reads past it.
    sample.loopLength = std::min(word(bytes, at + 28) * 2, sample.length - sample.loopStart);
    start += sample.length;
  }
  playedRows_.assign(128 * 64, false);
  return true;
}

const ModuleReplayer::Cell& ModuleReplayer::cellAt(int pattern, int row, int channel) const {
  return cells_[(static_cast<std::size_t>(pattern) * 64 + row) * 4 + channel];
}

void ModuleReplayer::trigger(Channel& c, const Cell& cell) {
  c.period = c.shownPeriod = cell.period;
  c.vibratoPhase = c.tremoloPhase = 0;
  // Reads the channel's remembered offset, so startRow must store the row's own before it triggers
  // the note.
  c.position = cell.effect == 9 ? c.offset : 0;
  // Without a sample, or with an offset at or behind its end, the note stays silent.
  c.playing = c.sample >= 0 && c.position < samples_[c.sample].length;
}

void ModuleReplayer::startRow() {
  // The order is tested first: a jump can set order_ as high as 255, which playedRows_ has no room
  // for.
  if (order_ >= songLength_ || playedRows_[order_ * 64 + row_]) {
    // Behind the last order, or where the song would go round again: the music is over.
    finished_ = true;
    return;
  }
  playedRows_[order_ * 64 + row_] = true;
  for (Channel& c : channels_) {
    const Cell& cell = cellAt(orders_[order_], row_, static_cast<int>(&c - channels_.data()));
    c.cell = cell;
    const int x = cell.param >> 4, y = cell.param & 15;
    // A sample number resets the volume even when the cell has no note.
    if (cell.sample > 0 && cell.sample <= 31) {
      c.sample = cell.sample - 1;
      c.volume = samples_[c.sample].volume;
    }
    if (cell.effect == 9 && cell.param) c.offset = cell.param * 256;
    const bool porta = cell.effect == 3 || cell.effect == 5;
    const bool delayed = cell.effect == 0xE && x == 0xD && y > 0;
    if (cell.period > 0) {
      // Under a tone portamento the note is only the target to slide to. A delayed note is left
      // for extendedAtTick to trigger.
      if (porta) {
        c.portaTarget = cell.period;
      } else if (!delayed) {
        trigger(c, cell);
      }
    }
    if (const EffectStep step = kModuleEffects.row[cell.effect]) (this->*step)(c, x, y);
    // Copied after the effect's step, so the first tick already sounds with what the step changed.
    c.shownPeriod = c.period;
    c.shownVolume = c.volume;
  }
}

void ModuleReplayer::volumeSlide(Channel& c, int param) {
  // Up wins when both digits are set: 0x32 raises the volume by 3.
  const int up = param >> 4, down = param & 15;
  c.shownVolume = c.volume = std::clamp(up ? c.volume + up : c.volume - down, 0, 64);
}

void ModuleReplayer::tonePortamento(Channel& c) {
  // Zero means that no note has set a target yet. The slide never overshoots: from 428 to 400 at
  // speed 20 it goes to 408, then to 400.
  if (c.portaTarget == 0) return;
  c.period = c.period < c.portaTarget ? std::min(c.period + c.portaSpeed, c.portaTarget)
                                      : std::max(c.period - c.portaSpeed, c.portaTarget);
}

void ModuleReplayer::vibrato(Channel& c) {
  // Only the shown period swings, so the pitch returns to the note's own when the vibrato stops. A
  // wave value of 255 at depth 4 moves it by 7.
  c.shownPeriod = c.period + waveform(c.vibratoPhase) * c.vibratoDepth / 128;
  c.vibratoPhase = (c.vibratoPhase + c.vibratoSpeed) & 63;
}

void ModuleReplayer::tickEffects(Channel& c) {
  const Cell& cell = c.cell;
  // Drops what the last tick's arpeggio, vibrato or tremolo showed, before this tick's step sets
  // its own.
  c.shownPeriod = c.period;
  c.shownVolume = c.volume;
  if (const EffectStep step = kModuleEffects.tick[cell.effect]) {
    (this->*step)(c, cell.param >> 4, cell.param & 15);
  }
}

void ModuleReplayer::setPortamentoSpeed(Channel& c, int x, int y) {
  if (x || y) c.portaSpeed = x << 4 | y;
}

void ModuleReplayer::setVibrato(Channel& c, int x, int y) {
  if (x) c.vibratoSpeed = x;
  if (y) c.vibratoDepth = y;
}

void ModuleReplayer::setTremolo(Channel& c, int x, int y) {
  if (x) c.tremoloSpeed = x;
  if (y) c.tremoloDepth = y;
}

void ModuleReplayer::jumpToOrder(Channel&, int x, int y) {
  nextOrder_ = x << 4 | y;
  nextRow_ = 0;
}

void ModuleReplayer::setVolume(Channel& c, int x, int y) {
  c.volume = std::min(x << 4 | y, 64);
}

void ModuleReplayer::breakPattern(Channel&, int x, int y) {
  // An order chosen earlier in the row is kept, so a jump followed by a break lands on a chosen
  // row of a chosen order. The digits are decimal: 0x32 is row 32.
  if (nextOrder_ < 0) nextOrder_ = order_ + 1;
  nextRow_ = x * 10 + y > 63 ? 0 : x * 10 + y;
}

void ModuleReplayer::extendedAtRow(Channel& c, int x, int y) {
  if (const EffectStep step = kModuleEffects.extendedRow[x]) (this->*step)(c, x, y);
}

void ModuleReplayer::fineSlideUp(Channel& c, int, int y) {
  c.period = std::max(kMinPeriod, c.period - y);
}

void ModuleReplayer::fineSlideDown(Channel& c, int, int y) {
  c.period = std::min(kMaxPeriod, c.period + y);
}

void ModuleReplayer::loopPattern(Channel& c, int, int y) {
  // Zero marks the loop's first row; any other y goes back y times. With y = 2 the first arrival
  // sets loopCount to 2, the second counts it down to 1 and jumps again, the third reaches 0 and
  // goes on, so the rows play three times.
  if (y == 0) {
    c.loopRow = row_;
  } else if (c.loopCount == 0 || --c.loopCount > 0) {
    if (c.loopCount == 0) c.loopCount = y;
    // The rows of the loop play again: they are no repeat of the song.
    std::fill_n(playedRows_.begin() + order_ * 64 + c.loopRow, row_ - c.loopRow + 1, false);
    nextOrder_ = order_;
    nextRow_ = c.loopRow;
  }
}

void ModuleReplayer::fineVolumeUp(Channel& c, int, int y) {
  c.volume = std::min(64, c.volume + y);
}

void ModuleReplayer::fineVolumeDown(Channel& c, int, int y) {
  c.volume = std::max(0, c.volume - y);
}

void ModuleReplayer::cutAtRow(Channel& c, int, int y) {
  if (y == 0) c.volume = 0;
}

void ModuleReplayer::delayPattern(Channel&, int, int y) {
  patternDelay_ = y;
}

void ModuleReplayer::setSpeed(Channel&, int x, int y) {
  const int param = x << 4 | y;
  // One parameter serves two settings: 1 to 31 is ticks per row, 32 and up is the tempo, and 0
  // changes nothing.
  if (param > 0 && param < 32) speed_ = param;
  if (param >= 32) tempo_ = param;
}

void ModuleReplayer::arpeggio(Channel& c, int x, int y) {
  if (x == 0 && y == 0) return;
  const int semitones[3] = {0, x, y};
  // Each semitone divides the period by the twelfth root of 2, so 12 semitones turn 428 into 214.
  // The ticks cycle through the note itself, x and y.
  c.shownPeriod = static_cast<int>(c.period * std::pow(2.0, -semitones[tickInRow_ % 3] / 12.0));
}

void ModuleReplayer::slideUp(Channel& c, int x, int y) {
  c.period = c.shownPeriod = std::max(kMinPeriod, c.period - (x << 4 | y));
}

void ModuleReplayer::slideDown(Channel& c, int x, int y) {
  c.period = c.shownPeriod = std::min(kMaxPeriod, c.period + (x << 4 | y));
}

void ModuleReplayer::portamentoTick(Channel& c, int, int) {
  tonePortamento(c);
  c.shownPeriod = c.period;
}

void ModuleReplayer::vibratoTick(Channel& c, int, int) {
  vibrato(c);
}

void ModuleReplayer::portamentoAndVolumeSlide(Channel& c, int x, int y) {
  // The parameter belongs to the volume slide here; the portamento goes on with the speed and
  // target set earlier. vibratoAndVolumeSlide works the same way.
  portamentoTick(c, x, y);
  volumeSlide(c, x << 4 | y);
}

void ModuleReplayer::vibratoAndVolumeSlide(Channel& c, int x, int y) {
  vibrato(c);
  volumeSlide(c, x << 4 | y);
}

void ModuleReplayer::volumeSlideTick(Channel& c, int x, int y) {
  volumeSlide(c, x << 4 | y);
}

void ModuleReplayer::extendedAtTick(Channel& c, int x, int y) {
  if (x == 9 && y > 0 && tickInRow_ % y == 0) c.position = 0;
  if (x == 0xC && tickInRow_ == y) c.shownVolume = c.volume = 0;
  // Plays the note startRow held back, from the cell it copied. If the row ends before tick y, the
  // note is not played.
  if (x == 0xD && tickInRow_ == y && c.cell.period > 0) trigger(c, c.cell);
}

void ModuleReplayer::tremoloTick(Channel& c, int, int) {
  // Like the vibrato this changes only the shown value; the volume itself stays as set.
  c.shownVolume = std::clamp(c.volume + waveform(c.tremoloPhase) * c.tremoloDepth / 64, 0, 64);
  c.tremoloPhase = (c.tremoloPhase + c.tremoloSpeed) & 63;
}

void ModuleReplayer::tick() {
  if (tickInRow_ == 0) {
    startRow();
    if (finished_) return;
  } else {
    for (Channel& c : channels_) tickEffects(c);
  }
  // A pattern delay stretches the row instead of starting it again: speed 6 with a delay of 2
  // makes 18 ticks, of which only the first runs startRow.
  if (++tickInRow_ < speed_ * (1 + patternDelay_)) return;
  tickInRow_ = 0;
  patternDelay_ = 0;
  // A value of -1 means no jump is waiting. nextRow_ needs no reset, as it is read only after a
  // step has set it together with nextOrder_.
  if (nextOrder_ >= 0) {
    order_ = nextOrder_;
    row_ = nextRow_;
    nextOrder_ = -1;
  } else if (++row_ == 64) {
    row_ = 0;
    ++order_;
  }
}

void ModuleReplayer::mix(float* out, int frames) {
  std::fill_n(out, 2 * frames, 0.0f);
  for (int ch = 0; ch < 4; ++ch) {
    Channel& c = channels_[ch];
    if (!c.playing || c.shownPeriod <= 0) continue;
    const Sample& s = samples_[c.sample];
    const bool loops = s.loopLength > 2;
    const int end = loops ? s.loopStart + s.loopLength : s.length;
    // Sample bytes to advance per output frame: period 428 gives about 8287 a second, which at
    // 44100 is a step of about 0.188.
    const double step = kPaulaClock / c.shownPeriod / rate_;
    // The divisor takes out the range of the volume (64) and of the signed sample bytes (128).
    const float target = kChannelGain * static_cast<float>(c.shownVolume) / (64.0f * 128.0f);
    constexpr float kFull = kChannelGain / 128.0f;
    // Channels 0 and 3 write the even floats (left), 1 and 2 the odd ones (right).
    float* side = out + ((ch == 0 || ch == 3) ? 0 : 1);
    for (int f = 0; f < frames; ++f) {
      // Checked before reading: an instrument changed without a note keeps the position, which
      // may lie behind the end of the new, shorter sample.
      if (c.position >= end) {
        if (!loops) {
          c.playing = false;
          break;
        }
        // Wrapping with fmod keeps the fraction, so the loop's pitch does not drift, and it copes
        // with a position several loops too far.
        c.position = s.loopStart + std::fmod(c.position - s.loopStart, s.loopLength);
      }
      // The gain walks towards the target by at most a sixteenth of full volume a frame upwards
      // and a forty-second downwards.
      c.gain += std::clamp(target - c.gain, -kFull / kRampDownFrames, kFull / kRampUpFrames);
      const float gain = c.gain;
      const int i = static_cast<int>(c.position);
      const float frac = static_cast<float>(c.position - i);
      // The neighbour to interpolate with: across a loop's end it is the loop's first byte, at the
      // end of a plain sample the last byte itself.
      const int next = i + 1 < end ? i + 1 : (loops ? s.loopStart : i);
      const float a = data_[s.start + i], b = data_[s.start + next];
      side[2 * f] += (a + (b - a) * frac) * gain;
      c.position += step;
    }
  }
}

void ModuleReplayer::render(float* out, int frames) {
  while (frames > 0) {
    if (framesLeftInTick_ <= 0) {
      // A whole number of frames a tick, as trackers count them (a fraction kept would make the
      // music drift against them), at the tempo before the tick: a new tempo counts from the
      // next one.
      const int tickFrames = static_cast<int>(rate_ * 2.5 / tempo_);
      if (!finished_) tick();
      // At 44100 frames a second and tempo 125 a tick is 44100 * 2.5 / 125 = 882 frames.
      framesLeftInTick_ += tickFrames;
    }
    if (finished_) {
      // framesPlayed_ is left alone here, so playedSeconds stops at the song's end.
      std::fill_n(out, 2 * frames, 0.0f);
      return;
    }
    const int n = std::min(frames, static_cast<int>(std::ceil(framesLeftInTick_)));
    mix(out, n);
    framesLeftInTick_ -= n;
    framesPlayed_ += n;
    out += 2 * n;
    frames -= n;
  }
}

}  // namespace wf::intro
