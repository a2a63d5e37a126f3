// The effects of the pattern cells and the volume column: what each does when its row starts and
// on the row's later ticks, with the memories of each format (IT and S3M recall a zero parameter
// from the effects that share it, FastTracker 2 from the effect's own).

#include <algorithm>
#include <cmath>

#include "intro/song_player.h"

namespace wf::intro {

using namespace music;

namespace {

constexpr uint8_t kSine[32] = {0,   24,  49,  74,  97,  120, 141, 161, 180, 197, 212,
                               224, 235, 244, 250, 253, 255, 253, 250, 244, 235, 224,
                               212, 197, 180, 161, 141, 120, 97,  74,  49,  24};

// The vibrato, tremolo and panbrello waves, -255 .. 255 over a phase of 64.
int wave(int type, int phase, uint32_t& random) {
  // Callers add their speed to the phase without wrapping it, so the wrap happens here.
  phase &= 63;
  // Only the low two bits choose the wave, so types 4 to 7 sound like 0 to 3.
  switch (type & 3) {
    case 1:
      return 255 - phase * 8;  // ramp down
    case 2:
      return phase < 32 ? 255 : -255;
    case 3:
      // Steps the caller's generator, so every use of the random wave moves on the one state in
      // random_.
      random = random * 214013 + 2531011;
      return static_cast<int>(random >> 16 & 511) - 255;
    default:
      return phase < 32 ? kSine[phase] : -kSine[phase & 31];
  }
}

}  // namespace

// Stores a parameter that is not zero in the effect's memory slot and returns what the slot then
// holds, so zero recalls the last value. Effects that share a slot recall each other's. Passing
// zero only reads, which is how effectAtTick gets what effectAtRow stored.
uint8_t SongPlayer::remembered(Channel& ch, uint8_t effect, uint8_t param) {
  uint8_t slot = effect;
  if (is(Format::S3m)) {
    switch (effect) {
      case kVolumeSlide:
      case kPortaDown:
      case kPortaUp:
      case kTremor:
      case kArpeggio:
      case kVibratoVolume:
      case kTonePortaVolume:
      case kRetrigger:
      case kSpecial:
        // One slot for the whole group: a volume slide of 0x04 followed by a portamento down of 0
        // slides the pitch by 4.
        slot = kVolumeSlide;
        break;
      default:
        break;
    }
  } else if (is(Format::It)) {
    // The combined effects carry a volume slide in their parameter, so they share its slot; both
    // portamento directions share another.
    if (effect == kVibratoVolume || effect == kTonePortaVolume) slot = kVolumeSlide;
    if (effect == kPortaUp) slot = kPortaDown;
  } else {
    if (effect == kVibratoVolume || effect == kTonePortaVolume) slot = kModVolumeSlide;
    // ProTracker keeps no memory of its slides.
    if (is(Format::Mod) &&
        (slot == kModVolumeSlide || slot == kModPortaUp || slot == kModPortaDown)) {
      // Nothing is stored, so callers at a tick must pass the cell's own parameter: zero would not
      // bring it back.
      return param;
    }
  }
  if (param) ch.memory[slot] = param;
  return ch.memory[slot];
}

void SongPlayer::portamento(Channel& ch, double units) {
  // Positive units lengthen the period and so lower the pitch. The floor of 1 keeps a long slide
  // from reaching zero or below.
  ch.period = std::max(1.0, ch.period + units);
  // ProTracker's slides stop at the periods the Amiga plays (113 to 856), and stay there.
  if (amigaLimits()) ch.period = std::clamp(ch.period, 113.0 * 4, 856.0 * 4);
}

void SongPlayer::tonePortamento(Channel& ch, int speed) {
  // Speeds count in steps of four units, as the plain slides do: speed 3 moves the period by 12 a
  // tick, and the last step stops exactly on the target.
  const double step = speed * 4.0;
  if (ch.portaTarget <= 0) return;
  ch.period = ch.period < ch.portaTarget ? std::min(ch.period + step, ch.portaTarget)
                                         : std::max(ch.period - step, ch.portaTarget);
}

void SongPlayer::vibrato(Channel& ch, int depthShift) {
  // The swing goes into periodDelta and leaves ch.period alone. With depthShift 5, a wave value of
  // 255 at depth 4 gives 1020 / 32, about 32 units or 8 Amiga periods; with 7, the fine vibrato,
  // it is a quarter of that.
  const int w = wave(ch.vibratoWave, ch.vibratoPhase, random_);
  // In quarter Amiga periods or 1/64 semitones: ProTracker's depth over 128 Amiga periods.
  ch.periodDelta = static_cast<double>(w * ch.vibratoDepth) / (1 << depthShift);
  if (is(Format::It) && (song_.flags & Song::kOldEffects)) ch.periodDelta *= 2;
  ch.vibratoPhase += ch.vibratoSpeed;
}

void SongPlayer::tremolo(Channel& ch) {
  // Kept apart from ch.volume, which the tremolo never changes. A wave value of 255 at depth 4
  // gives 15.
  ch.volumeDelta = wave(ch.tremoloWave, ch.tremoloPhase, random_) * ch.tremoloDepth / 64;
  ch.tremoloPhase += ch.tremoloSpeed;
}

// IT and S3M: Dx0 up, D0y down on every tick but the first; DxF and DFy once, at the row.
void SongPlayer::volumeSlide(Channel& ch, int param, bool atRow) {
  // The fine forms are tested first. 0x3F is up 3 once and 0xF3 down 3 once, while 0x0F and 0xF0
  // have a zero digit and so are ordinary slides by 15. Two other digits that are both set, as in
  // 0x35, change nothing. With the song's fast slides the ordinary ones also move at the row.
  const int x = param >> 4, y = param & 15;
  const bool fast = (song_.flags & Song::kFastVolumeSlides) != 0;
  int change = 0;
  if (y == 0xF && x)
    change = atRow ? x : 0;
  else if (x == 0xF && y)
    change = atRow ? -y : 0;
  else if (y == 0 && (!atRow || fast))
    change = x;
  else if (x == 0 && (!atRow || fast))
    change = -y;
  ch.volume = std::clamp(ch.volume + change, 0, 64);
}

// MOD and XM: up x, else down y, on every tick but the first.
void SongPlayer::modVolumeSlide(Channel& ch, int param) {
  const int x = param >> 4, y = param & 15;
  // The up digit wins when both are set: 0x35 raises the volume by 3.
  ch.volume = std::clamp(ch.volume + (x ? x : -y), 0, 64);
}

void SongPlayer::restartNote(int c) {
  if (Playing* v = voiceOf(c)) {
    v->position = 0;
    v->backwards = false;
    // A note already released stays released across the restart: only one still held gets
    // `sustained` back.
    v->sustained = !v->keyOff;
  }
}

void SongPlayer::retrigger(int c, int param) {
  Channel& ch = channels_[c];
  const int every = param & 15;
  // The count is reset only when it reaches the interval, so an interval longer than a row carries
  // on into the next. An interval of zero never restarts the note.
  if (every == 0 || ++ch.retriggerCount < every) return;
  ch.retriggerCount = 0;
  restartNote(c);
  int& volume = ch.volume;
  switch (param >> 4) {
    case 1:
    case 2:
    case 3:
    case 4:
    case 5:
      // Digits 1 to 5 take off 1, 2, 4, 8 and 16; 9 to 13 add the same amounts. 0 and 8 fall to
      // the default and leave the volume as it is.
      volume -= 1 << ((param >> 4) - 1);
      break;
    case 6:
      // Multiplied before dividing, to keep the integer result exact: 60 becomes 40.
      volume = volume * 2 / 3;
      break;
    case 7:
      volume /= 2;
      break;
    case 9:
    case 10:
    case 11:
    case 12:
    case 13:
      volume += 1 << ((param >> 4) - 9);
      break;
    case 14:
      volume = volume * 3 / 2;
      break;
    case 15:
      volume *= 2;
      break;
    default:
      break;
  }
  // One clamp for all cases, since doubling 40 gives 80 and subtracting can go below zero.
  volume = std::clamp(volume, 0, 64);
}

// The part of the volume column that happens once, at the row. Slides and vibrato only leave their
// amounts here for volumeColumnAtTick, so this must run first for a cell.
void SongPlayer::volumeColumnAtRow(Channel& ch, const Cell& cell) {
  const int v = cell.volume;
  switch (cell.volumeCommand) {
    case kVolumeSet:
      if (!songUsesVolume(kVolumeSet)) break;
      ch.volume = v;
      break;
    case kVolumePan:
      if (!songUsesVolume(kVolumePan)) break;
      ch.pan = v;
      break;
    case kVolumeFineUp:
    case kVolumeFineDown:
      // A case that serves two commands is skipped only when the song uses neither of them.
      if (!songUsesVolume(kVolumeFineUp) && !songUsesVolume(kVolumeFineDown)) break;
      {
        const int amount = v ? v : ch.volumeColumnMemory;
        // Fine and ordinary slides share this memory, so a zero in one recalls an amount given to
        // the other.
        if (v) ch.volumeColumnMemory = static_cast<uint8_t>(v);
        ch.volume =
            std::clamp(ch.volume + (cell.volumeCommand == kVolumeFineUp ? amount : -amount), 0, 64);
        break;
      }
    case kVolumeSlideUp:
    case kVolumeSlideDown:
      if (!songUsesVolume(kVolumeSlideUp) && !songUsesVolume(kVolumeSlideDown)) break;
      if (v) ch.volumeColumnMemory = static_cast<uint8_t>(v);
      break;
    case kVolumeTonePorta:
      if (!songUsesVolume(kVolumeTonePorta)) break;
      // The same field the effect column's tone portamento sets, so a speed given in either column
      // holds for both.
      if (v) ch.portaSpeed = static_cast<uint8_t>(v);
      break;
    case kVolumeVibratoSpeed:
      if (!songUsesVolume(kVolumeVibratoSpeed)) break;
      if (v) ch.vibratoSpeed = static_cast<uint8_t>(v);
      break;
    case kVolumeVibratoDepth:
      if (!songUsesVolume(kVolumeVibratoDepth)) break;
      if (v) ch.vibratoDepth = static_cast<uint8_t>(v);
      break;
    default:
      break;
  }
}

void SongPlayer::volumeColumnAtTick(Channel& ch, const Cell& cell) {
  const int v = cell.volume;
  switch (cell.volumeCommand) {
    case kVolumeSlideUp:
      if (!songUsesVolume(kVolumeSlideUp)) break;
      ch.volume = std::min(ch.volume + (v ? v : ch.volumeColumnMemory), 64);
      break;
    case kVolumeSlideDown:
      if (!songUsesVolume(kVolumeSlideDown)) break;
      ch.volume = std::max(ch.volume - (v ? v : ch.volumeColumnMemory), 0);
      break;
    case kVolumePortaUp:
      if (!songUsesVolume(kVolumePortaUp)) break;
      // Slides in this column have no memory: a zero moves nothing.
      portamento(ch, -4.0 * v);
      break;
    case kVolumePortaDown:
      if (!songUsesVolume(kVolumePortaDown)) break;
      portamento(ch, 4.0 * v);
      break;
    // Its own speed, beside a tone portamento in the effect column.
    case kVolumeTonePorta:
      if (!songUsesVolume(kVolumeTonePorta)) break;
      tonePortamento(ch, v ? v : ch.portaSpeed);
      break;
    case kVolumeVibratoDepth:
    case kVolumeVibratoSpeed:
      if (!songUsesVolume(kVolumeVibratoDepth) && !songUsesVolume(kVolumeVibratoSpeed)) break;
      // Left to the effect column when that runs a vibrato itself; otherwise the phase would
      // advance twice in one tick.
      if (cell.effect != kVibrato && cell.effect != kVibratoVolume) vibrato(ch, 5);
      break;
    case kVolumePanSlideLeft:
      if (!songUsesVolume(kVolumePanSlideLeft)) break;
      ch.pan = std::max(ch.pan - v, 0);
      break;
    case kVolumePanSlideRight:
      if (!songUsesVolume(kVolumePanSlideRight)) break;
      ch.pan = std::min(ch.pan + v, 256);
      break;
    default:
      break;
  }
}

// Does what an effect does once, at the row, and stores its parameter. effectAtTick recalls many
// parameters from that memory, so this has to run first for each cell.
void SongPlayer::effectAtRow(int c, const Cell& cell) {
  Channel& ch = channels_[c];
  const uint8_t param = cell.param;
  const int x = param >> 4, y = param & 15;
  const bool modFormat = is(Format::Mod) || is(Format::Xm);
  switch (cell.effect) {
    case kSpeed:
      if (!songUsesEffect(kSpeed)) break;
      // Zero is ignored: effectAtTick takes the tick modulo speed_, which must not be zero.
      if (param) speed_ = param;
      break;
    case kTempo:
      if (!songUsesEffect(kTempo)) break;
      // From 0x20 up the value is the new tempo. Smaller ones are slides, stored for effectAtTick:
      // 0x05 slows by 5 a tick, 0x13 speeds up by 3.
      if (param >= 0x20)
        tempo_ = param;
      else
        remembered(ch, kTempo, param);
      break;
    case kJump:
      if (!songUsesEffect(kJump)) break;
      nextOrder_ = param;
      nextRow_ = 0;
      break;
    case kBreak:
      if (!songUsesEffect(kBreak)) break;
      // A jump met earlier in the row keeps its order. The parameter is taken as the row number
      // itself, with no decimal digits to decode.
      if (nextOrder_ < 0) nextOrder_ = order_ + 1;
      nextRow_ = param;
      break;
    case kVolumeSlide:
      if (!songUsesEffect(kVolumeSlide)) break;
      volumeSlide(ch, remembered(ch, kVolumeSlide, param), true);
      break;
    case kModVolumeSlide:
    case kModPortaUp:
    case kModPortaDown:
    case kTremor:
    case kArpeggio:
    case kRetrigger:
    case kPanbrello:
      // These act on the later ticks, so the row only notes their parameters; the case is skipped
      // when the song uses none of the seven.
      if (!songUsesEffect(kModVolumeSlide) && !songUsesEffect(kModPortaUp) &&
          !songUsesEffect(kModPortaDown) && !songUsesEffect(kTremor) &&
          !songUsesEffect(kArpeggio) && !songUsesEffect(kRetrigger) && !songUsesEffect(kPanbrello))
        break;
      remembered(ch, cell.effect, param);
      if (cell.effect == kPanbrello) {
        // Speed and depth are remembered separately, so a zero digit keeps its old value.
        if (x) ch.panbrelloSpeed = static_cast<uint8_t>(x);
        if (y) ch.panbrelloDepth = static_cast<uint8_t>(y);
      }
      break;
    case kPortaDown:
    case kPortaUp:
      if (!songUsesEffect(kPortaDown) && !songUsesEffect(kPortaUp)) break;
      {
        const int p = remembered(ch, cell.effect, param);
        const double sign = cell.effect == kPortaUp ? -1.0 : 1.0;
        // From 0xF0 the slide is fine, in steps of four units, and from 0xE0 extra fine, in single
        // units: 0xF3 moves by 12, 0xE3 by 3. Both happen only here; smaller values slide on the
        // later ticks.
        if (p >= 0xF0)
          portamento(ch, sign * 4 * (p & 15));
        else if (p >= 0xE0)
          portamento(ch, sign * (p & 15));
        break;
      }
    case kTonePorta: {
      if (!songUsesEffect(kTonePorta)) break;
      // Impulse Tracker without its compatible mode shares one memory among E, F and G.
      const bool shared = is(Format::It) && !(song_.flags & Song::kCompatibleGxx);
      const int p = shared ? remembered(ch, kPortaDown, param) : param;
      // With the shared memory, a portamento up by 5 followed by a tone portamento of 0 slides at
      // speed 5, because remembered keeps both directions in the kPortaDown slot.
      if (p) ch.portaSpeed = static_cast<uint8_t>(p);
      break;
    }
    case kVibrato:
    case kFineVibrato:
      if (!songUsesEffect(kVibrato) && !songUsesEffect(kFineVibrato)) break;
      // A zero digit keeps the old value: 0x80 sets the speed to 8 and leaves the depth.
      if (x) ch.vibratoSpeed = static_cast<uint8_t>(x);
      if (y) ch.vibratoDepth = static_cast<uint8_t>(y);
      break;
    case kTremolo:
      if (!songUsesEffect(kTremolo)) break;
      if (x) ch.tremoloSpeed = static_cast<uint8_t>(x);
      if (y) ch.tremoloDepth = static_cast<uint8_t>(y);
      break;
    case kVibratoVolume:
    case kTonePortaVolume:
      if (!songUsesEffect(kVibratoVolume) && !songUsesEffect(kTonePortaVolume)) break;
      {
        const int p = remembered(ch, cell.effect, param);
        // Only the IT and S3M slide has forms that act at the row; the MOD and XM one waits for
        // the ticks.
        if (!modFormat) volumeSlide(ch, p, true);
        break;
      }
    case kChannelVolume:
      if (!songUsesEffect(kChannelVolume)) break;
      ch.channelVolume = std::min<int>(param, 64);
      break;
    case kChannelVolumeSlide:
      if (!songUsesEffect(kChannelVolumeSlide)) break;
      {
        const int p = remembered(ch, kChannelVolumeSlide, param);
        const int px = p >> 4, py = p & 15;
        // Only the fine forms act here, once a row: 0x3F adds 3, 0xF3 takes off 3. effectAtTick
        // does the ordinary slides.
        if (py == 0xF && px)
          ch.channelVolume = std::min(ch.channelVolume + px, 64);
        else if (px == 0xF && py)
          ch.channelVolume = std::max(ch.channelVolume - py, 0);
        break;
      }
    case kOffset:
      if (!songUsesEffect(kOffset)) break;
      {
        const int p = remembered(ch, kOffset, param);
        Playing* v = voiceOf(c);
        // The offset moves only a note that starts in this cell. It is remembered before this
        // test, so a cell without a note still sets it for later ones.
        if (!v || cell.note >= 120) break;
        const uint32_t offset =
            static_cast<uint32_t>(p) * 256 + static_cast<uint32_t>(ch.highOffset) * 65536;
        // A parameter of 0x10 with highOffset 1 is 4096 + 65536 = 69632. The position holds whole
        // sample frames in its upper 32 bits. An offset at or past the end silences the note in
        // MOD, XM and songs with old effects; elsewhere the position is left as it was.
        if (offset < v->sample->length) {
          v->position = static_cast<uint64_t>(offset) << 32;
        } else if (modFormat || (song_.flags & Song::kOldEffects)) {
          v->fadeOut();
        }
        break;
      }
    case kPanSlide:
      if (!songUsesEffect(kPanSlide)) break;
      {
        const int p = remembered(ch, kPanSlide, param);
        const int px = p >> 4, py = p & 15;
        // The high digit moves left and the low one right, four units a step: 0x3F takes off 12.
        if (py == 0xF && px)
          ch.pan = std::max(ch.pan - 4 * px, 0);
        else if (px == 0xF && py)
          ch.pan = std::min(ch.pan + 4 * py, 256);
        break;
      }
    case kSpecial:
      if (!songUsesEffect(kSpecial)) break;
      {
        const int p = is(Format::S3m) ? remembered(ch, kSpecial, param) : param;
        specialAtRow(c, p >> 4, p & 15);
        break;
      }
    case kGlobalVolume:
      if (!songUsesEffect(kGlobalVolume)) break;
      globalVolume_ = std::min<int>(param, 128);
      break;
    case kGlobalVolumeSlide:
      if (!songUsesEffect(kGlobalVolumeSlide)) break;
      {
        const int p = remembered(ch, kGlobalVolumeSlide, param);
        const int px = p >> 4, py = p & 15;
        // XM slides only on the later ticks, but its parameter has to be remembered before
        // leaving.
        if (is(Format::Xm)) break;
        if (py == 0xF && px)
          globalVolume_ = std::min(globalVolume_ + px, 128);
        else if (px == 0xF && py)
          globalVolume_ = std::max(globalVolume_ - py, 0);
        break;
      }
    case kPanning:
      if (!songUsesEffect(kPanning)) break;
      // Pan runs to 256, so the highest parameter is raised by one to reach the far right.
      ch.pan = param == 255 ? 256 : param;
      break;
    case kMacro:
      if (!songUsesEffect(kMacro)) break;
      // Below 0x80 the parameter is the cutoff itself; 0x80 to 0x8F set the resonance in steps of
      // 8, up to 120. Higher values do nothing.
      if (param < 0x80)
        ch.cutoff = param;
      else if (param < 0x90)
        ch.resonance = (param & 15) * 8;
      break;
    case kExtended:
      if (!songUsesEffect(kExtended)) break;
      extendedAtRow(c, x, y);
      break;
    case kKeyOff:
      if (!songUsesEffect(kKeyOff)) break;
      // Any other parameter names the tick to release the note at, which effectAtTick waits for.
      if (param == 0) {
        if (Playing* v = voiceOf(c)) releaseNote(*v);
      }
      break;
    case kEnvelopePosition:
      if (!songUsesEffect(kEnvelopePosition)) break;
      if (Playing* v = voiceOf(c)) v->envelopeTick[0] = v->envelopeTick[1] = param;
      break;
    case kExtraFinePorta:
      if (!songUsesEffect(kExtraFinePorta)) break;
      // Single units, a quarter of a fine slide's step; x picks the direction.
      if (x == 1) portamento(ch, -y);
      if (x == 2) portamento(ch, y);
      break;
    default:
      break;
  }
}

void SongPlayer::patternLoop(Channel& ch, int count) {
  if (count == 0) {
    ch.loopRow = row_;
    return;
  }
  // With a count of 2 the first arrival sets loopCount to 2 and goes back, the second counts down
  // to 1 and goes back, and the third reaches 0 and goes on, so the rows play three times.
  if (ch.loopCount == 0) {
    ch.loopCount = count;
  } else if (--ch.loopCount == 0) {
    // A loop played out starts the next one behind it, so that a second loop end further down
    // the channel does not take the music back into this one for ever.
    ch.loopRow = row_ + 1;
    return;
  }
  // The rows of the loop play again: that is no repeat of the song. Loops entered again and
  // again by jumps into them would never let it end: past a bound, a row played twice ends it.
  // A loop start kept from a longer pattern, or behind this row, goes back no further than here.
  const int from = std::min(ch.loopRow, row_);
  if (++loopJumps_ < kMaxLoopJumps) {
    std::fill(playedRows_[order_].begin() + from, playedRows_[order_].begin() + row_ + 1, 0);
  }
  nextOrder_ = order_;
  nextRow_ = from;
}

void SongPlayer::extendedAtRow(int c, int x, int y) {
  Channel& ch = channels_[c];
  switch (x) {
    case 1:
      // Four units for each step of y, as in the slides on the ticks, but only once.
      portamento(ch, -4.0 * y);
      break;
    case 2:
      portamento(ch, 4.0 * y);
      break;
    case 4:
      ch.vibratoWave = static_cast<uint8_t>(y);
      break;
    case 6:
      patternLoop(ch, y);
      break;
    case 7:
      ch.tremoloWave = static_cast<uint8_t>(y);
      break;
    case 8:
      // Spreads 0 to 15 over 0 to 256: 15 gives 256 and 8 gives 136.
      ch.pan = y * 256 / 15;
      break;
    case 0xA:
      ch.volume = std::min(ch.volume + y, 64);
      break;
    case 0xB:
      ch.volume = std::max(ch.volume - y, 0);
      break;
    case 0xC:
      // A cut at a later tick is left to effectAtTick.
      if (y == 0) ch.volume = 0;
      break;
    case 0xE:
      // A delay already set stays, so a second channel's delay neither replaces it nor adds to it.
      if (patternDelay_ == 0) patternDelay_ = y;
      break;
    default:
      break;
  }
}

void SongPlayer::specialAtRow(int c, int x, int y) {
  Channel& ch = channels_[c];
  switch (x) {
    case 3:
      ch.vibratoWave = static_cast<uint8_t>(y);
      break;
    case 4:
      ch.tremoloWave = static_cast<uint8_t>(y);
      break;
    case 5:
      ch.panbrelloWave = static_cast<uint8_t>(y);
      break;
    case 6:
      // Unlike the pattern delay, these add up over the channels.
      extraTicks_ += y;
      break;
    case 7: {
      Playing* current = voiceOf(c);
      if (y <= 2) {
        // The notes this channel left behind: cut, released or faded.
        for (Playing& v : voices_) {
          // Without a current voice the last test excludes nothing, and every active voice of the
          // channel is treated.
          if (!v.active || v.channel != c || &v == current) continue;
          if (y == 0)
            v.fadeOut();
          else if (y == 1)
            releaseNote(v);
          else
            v.fading = true;
        }
      } else if (current && y <= 6) {
        // Values 3 to 6 become actions 0 to 3.
        current->newNoteAction = y - 3;
      } else if (current && y <= 12) {
        // The values come in pairs, off then on: 7 and 8 for envelope 0, 9 and 10 for envelope 1,
        // 11 and 12 for envelope 2.
        current->envelopeOn[(y - 7) / 2] = (y - 7) % 2 == 1;
      }
      break;
    }
    case 8:
      ch.pan = y * 256 / 15;
      break;
    case 9:
      if (y == 1) ch.pan = Song::kSurround;
      break;
    case 0xA:
      // Moves no note by itself: a sample offset that follows on this channel adds 65536 frames
      // for each step.
      ch.highOffset = y;
      break;
    case 0xB:
      patternLoop(ch, y);
      break;
    case 0xE:
      if (patternDelay_ == 0) patternDelay_ = y;
      break;
    default:
      break;
  }
}

void SongPlayer::effectAtTick(int c, const Cell& cell) {
  Channel& ch = channels_[c];
  // Starts again every speed_ ticks, so the arpeggio, cut and retrigger counts below begin afresh
  // in a row that lasts longer.
  const int rowTick = tick_ % speed_;
  const uint8_t effect = cell.effect;
  // Read straight from the memory, without the slot sharing in remembered, so it suits only
  // effects that have a slot of their own. The test keeps the index inside the array.
  const int p = effect < kEffectCount ? ch.memory[effect] : 0;
  const bool modFormat = is(Format::Mod) || is(Format::Xm);
  switch (effect) {
    case kVolumeSlide:
      if (!songUsesEffect(kVolumeSlide)) break;
      // Zero reads back what effectAtRow stored.
      volumeSlide(ch, remembered(ch, kVolumeSlide, 0), false);
      break;
    case kModVolumeSlide:
      if (!songUsesEffect(kModVolumeSlide)) break;
      // The cell's own parameter is passed, because for MOD remembered returns just what it is
      // given.
      modVolumeSlide(ch, remembered(ch, kModVolumeSlide, cell.param));
      break;
    case kPortaDown:
    case kPortaUp:
      if (!songUsesEffect(kPortaDown) && !songUsesEffect(kPortaUp)) break;
      {
        const int q = remembered(ch, effect, 0);
        // Values from 0xE0 are the fine forms, already done at the row.
        if (q < 0xE0) portamento(ch, (effect == kPortaUp ? -4.0 : 4.0) * q);
        break;
      }
    case kModPortaUp:
      if (!songUsesEffect(kModPortaUp)) break;
      portamento(ch, -4.0 * remembered(ch, effect, cell.param));
      break;
    case kModPortaDown:
      if (!songUsesEffect(kModPortaDown)) break;
      portamento(ch, 4.0 * remembered(ch, effect, cell.param));
      break;
    case kTonePorta:
      if (!songUsesEffect(kTonePorta)) break;
      tonePortamento(ch, ch.portaSpeed);
      break;
    case kVibrato:
      if (!songUsesEffect(kVibrato)) break;
      vibrato(ch, 5);
      break;
    case kFineVibrato:
      if (!songUsesEffect(kFineVibrato)) break;
      vibrato(ch, 7);
      break;
    case kTonePortaVolume:
    case kVibratoVolume:
      if (!songUsesEffect(kTonePortaVolume) && !songUsesEffect(kVibratoVolume)) break;
      {
        // The portamento or vibrato goes on with the speed and depth set earlier; the parameter
        // belongs to the volume slide.
        if (effect == kTonePortaVolume)
          tonePortamento(ch, ch.portaSpeed);
        else
          vibrato(ch, 5);
        const int q = remembered(ch, effect, modFormat ? cell.param : 0);
        if (modFormat)
          modVolumeSlide(ch, q);
        else
          volumeSlide(ch, q, false);
        break;
      }
    case kTremolo:
      if (!songUsesEffect(kTremolo)) break;
      tremolo(ch);
      break;
    case kTremor:
      if (!songUsesEffect(kTremor)) break;
      {
        const int q = remembered(ch, kTremor, 0);
        // 0x21 sounds for 3 ticks and is muted for 2. The count is not reset here, so the pattern
        // runs on across rows.
        const int on = (q >> 4) + 1, off = (q & 15) + 1;
        ch.muted = ch.tremorCount % (on + off) >= on;
        ++ch.tremorCount;
        break;
      }
    case kArpeggio:
      if (!songUsesEffect(kArpeggio)) break;
      {
        const int q = remembered(ch, kArpeggio, 0);
        const int step = rowTick % 3;
        // Semitones above the note: 0x47 cycles through 0, 4 and 7.
        ch.arpeggio = step == 0 ? 0 : step == 1 ? q >> 4 : q & 15;
        break;
      }
    case kChannelVolumeSlide:
      if (!songUsesEffect(kChannelVolumeSlide)) break;
      {
        const int px = p >> 4, py = p & 15;
        // A fine form such as 0x3F has both digits set and passes through without effect, as the
        // row has already applied it.
        if (py == 0)
          ch.channelVolume = std::min(ch.channelVolume + px, 64);
        else if (px == 0)
          ch.channelVolume = std::max(ch.channelVolume - py, 0);
        break;
      }
    case kPanSlide:
      if (!songUsesEffect(kPanSlide)) break;
      {
        // IT and S3M slide by 1/64 of the way across, FastTracker 2 by 1/256.
        const int px = p >> 4, py = p & 15, unit = is(Format::Xm) ? 1 : 4;
        // A pan above 256 is first brought down to 256, so a slide to the left starts from the
        // right edge.
        if (py == 0)
          ch.pan = std::max(std::min(ch.pan, 256) - unit * px, 0);
        else if (px == 0)
          ch.pan = std::min(ch.pan + unit * py, 256);
        break;
      }
    case kRetrigger:
      if (!songUsesEffect(kRetrigger)) break;
      retrigger(c, remembered(ch, kRetrigger, 0));
      break;
    case kTempo:
      if (!songUsesEffect(kTempo)) break;
      if (p < 0x10)
        tempo_ = std::max(tempo_ - p, 32);
      else if (p < 0x20)
        tempo_ = std::min(tempo_ + (p & 15), 255);
      break;
    case kGlobalVolumeSlide:
      if (!songUsesEffect(kGlobalVolumeSlide)) break;
      {
        const int px = p >> 4, py = p & 15;
        // XM amounts are doubled, so 4 moves the volume by 8 on this scale of 0 to 128, and up
        // wins when both digits are set. In the other formats a fine form changes nothing here.
        if (is(Format::Xm))
          globalVolume_ = std::clamp(globalVolume_ + 2 * (px ? px : -py), 0, 128);
        else if (py == 0)
          globalVolume_ = std::min(globalVolume_ + px, 128);
        else if (px == 0)
          globalVolume_ = std::max(globalVolume_ - py, 0);
        break;
      }
    case kPanbrello:
      if (!songUsesEffect(kPanbrello)) break;
      // Like the vibrato, an offset beside ch.pan, which stays as set: a wave value of 255 at
      // depth 4 gives 31.
      ch.panDelta = wave(ch.panbrelloWave, ch.panbrelloPhase, random_) * ch.panbrelloDepth / 32;
      ch.panbrelloPhase += ch.panbrelloSpeed;
      break;
    case kSpecial:
    case kExtended:
      if (!songUsesEffect(kSpecial) && !songUsesEffect(kExtended)) break;
      {
        const int x = cell.param >> 4, y = cell.param & 15;
        // Digit 0xC is a note cut in both effects, so they share this test.
        if (x == 0xC && rowTick == y) {
          ch.volume = 0;
        }
        // Only kExtended retriggers with digit 9; under kSpecial the same digit sets the surround
        // pan in specialAtRow.
        if (effect == kExtended && x == 9 && y > 0 && rowTick % y == 0) restartNote(c);
        break;
      }
    case kKeyOff:
      if (!songUsesEffect(kKeyOff)) break;
      // A parameter of speed_ or more never matches, and the note stays held.
      if (rowTick == cell.param) {
        if (Playing* v = voiceOf(c)) releaseNote(*v);
      }
      break;
    default:
      break;
  }
}

}  // namespace wf::intro
