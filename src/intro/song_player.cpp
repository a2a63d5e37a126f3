/*
 * Turns a tracker song into interleaved stereo floats, following MOD, XM or IT rules by the song's
 * format. render asks for frames; whenever the current tick runs out it calls tick, which on a
 * row's first tick has startRow play the new cells and on later ticks runs the effects, then
 * refreshes the active voices. Channels hold what the pattern data sets, while voices hold what
 * sounds: a channel points at its foreground voice, and older notes may ring on in the background
 * without it. Pitch travels as a period, linear or Amiga style, until updateVoice turns it into a
 * step through the sample.
 */
#include "intro/song_player.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace wf::intro {

using namespace music;

namespace {

// Periods below 1,712 × 8,363 over a frequency: quarter Amiga periods (C-4 on a sample of 8,363 Hz
// is 1,712). Linear periods count 64 to a semitone, 4,608 at 8,363 Hz.
constexpr double kAmigaClock = 8363.0 * 1712.0;

}  // namespace

// The initialisers after song_ read the moved-in song, so song_ has to be declared ahead of those
// members in the class.
SongPlayer::SongPlayer(Song song, int rate)
    : song_(std::move(song)),
      rate_(rate),
      linear_((song_.flags & Song::kLinearSlides) != 0),
      instruments_((song_.flags & Song::kInstruments) != 0),
      format_(song_.format),
      channels_(static_cast<std::size_t>(song_.channels)),
      voices_(kMaxVoices),
      speed_(song_.speed),
      tempo_(song_.tempo),
      globalVolume_(song_.globalVolume),
      gain_(song_.mixVolume / 256.0f) {
  // Kept parallel to song_.samples, so one index finds both the mixer's form of a sample and its
  // source.
  samples_.reserve(song_.samples.size());
  for (const Sample& s : song_.samples) samples_.push_back(mixSampleOf(s));
  for (int c = 0; c < song_.channels; ++c) {
    channels_[c].pan = song_.channelPan[c];
    channels_[c].channelVolume = song_.channelVolume[c];
  }
  // One flag a row for each order, not each pattern, so a pattern may be listed twice without
  // ending the song. Orders that name no pattern keep an empty list; startRow steps over them
  // before it looks here.
  playedRows_.resize(song_.orders.size());
  for (std::size_t o = 0; o < song_.orders.size(); ++o) {
    const int p = song_.orders[o];
    if (p < static_cast<int>(song_.patterns.size()))
      playedRows_[o].assign(song_.patterns[p].rows, 0);
  }
}

// Every format's result can go straight to frequencyOfPeriod, which undoes the scale chosen here.
// Smaller periods are higher notes in both scales.
double SongPlayer::periodOfNote(int note, const Sample& sample) const {
  // ProTracker's whole periods: its table's octave, halved or doubled, at the sample's finetune.
  if (is(Format::Mod)) {
    static constexpr int kOctave[12] = {1712, 1616, 1524, 1440, 1356, 1280,
                                        1208, 1140, 1076, 1016, 960,  906};
    // The table's row is octave 3, so note 60 gives octave 2 and 1712 >> 2 = 428. Notes below 36
    // give a negative octave and shift left instead.
    const int octave = note / 12 - 3;
    const double period =
        (octave >= 0 ? kOctave[note % 12] >> octave : kOctave[note % 12] << -octave) *
        std::exp2(-sample.finetune / (128.0 * 12.0));
    // Halving before rounding makes the period whole on the Amiga's scale, and the 4 turns it into
    // quarters: 428 becomes 214, returned as 856.
    return 4.0 * std::round(period / 2.0);
  }
  double frequency;
  if (is(Format::Xm)) {
    // Note 48 without finetune gives 7680 - 3072 = 4608, the period of 8,363 Hz. Finetune counts
    // 128 to a semitone, hence half a unit each.
    if (linear()) return 7680.0 - 64.0 * (note + sample.relativeNote) - sample.finetune / 2.0;
    frequency =
        8363.0 * std::exp2((note + sample.relativeNote - 48 + sample.finetune / 128.0) / 12.0);
  } else {
    frequency = sample.c5speed * std::exp2((note - 60) / 12.0);
  }
  // An octave is 12 × 64 = 768 units, so twice 8,363 Hz comes to 3,840.
  return linear() ? 4608.0 - 768.0 * std::log2(frequency / 8363.0) : kAmigaClock / frequency;
}

double SongPlayer::frequencyOfPeriod(double period) const {
  if (linear()) return 8363.0 * std::exp2((4608.0 - period) / 768.0);
  // A MOD's periods count the PAL Amiga's clock (3,546,895 Hz), as libopenmpt plays them.
  const double clock = is(Format::Mod) ? 3546895.0 * 4 : kAmigaClock;
  // A slide can bring the period down to nothing or below; the voice then stands still at 0 Hz
  // instead of dividing by zero.
  return period > 1 ? clock / period : 0;
}

// Returns an index into the samples, or a negative number for none, and puts the note to play in
// *played. In a song without instruments the number is the sample's own and is not checked against
// the list, so callers test the upper bound too.
int SongPlayer::sampleForNote(int instrument, int note, int* played) const {
  *played = note;
  if (!instruments()) return instrument - 1;
  if (instrument < 1 || instrument > static_cast<int>(song_.instruments.size())) return -1;
  const Instrument& in = song_.instruments[instrument - 1];
  *played = in.noteMap[note];
  return in.noteSample[note] - 1;
}

// The channel's index can be stale: its note may have ended and another channel taken the voice.
// Matching the owner as well keeps one channel from steering another's note.
SongPlayer::Playing* SongPlayer::voiceOf(int c) {
  const int v = channels_[c].voice;
  return v >= 0 && voices_[v].active && voices_[v].channel == c ? &voices_[v] : nullptr;
}

// A channel's foreground note is not taken, so the result is -1 when every voice is one.
int SongPlayer::freeVoice() {
  // A free voice, or else the quietest of those a new note left behind.
  int best = -1;
  float quietest = 1e9f;
  for (int i = 0; i < kMaxVoices; ++i) {
    Playing& v = voices_[i];
    if (!v.active) return i;
    bool foreground = v.channel >= 0 && channels_[v.channel].voice == i;
    const float level = v.targetLeft + v.targetRight;
    if (!foreground && level < quietest) {
      quietest = level;
      best = i;
    }
  }
  return best;
}

// Clearing keyOff's counterpart alone would not do: keyOff is what lets envelopeValue leave the
// envelope's sustain loop, while sustained concerns the sample's.
void SongPlayer::releaseNote(Playing& v) {
  v.keyOff = true;
  v.sustained = false;
  const bool envelope = v.instrument && (v.instrument->volumeEnvelope.flags & Envelope::kOn);
  if (is(Format::Xm)) {
    // FastTracker 2 fades a released note out by its envelope, and cuts one without.
    if (envelope)
      v.fading = true;
    else
      v.fadeOut();
  } else if (v.instrument &&
             (!envelope || (v.instrument->volumeEnvelope.flags & Envelope::kLoop))) {
    // Impulse Tracker fades an instrument's note out; a sample alone leaves its sustain loop.
    v.fading = true;
  }
}

// What becomes of the notes a channel plays when a new one comes: IT's new-note action and
// duplicate check decide; other formats cut the old note (over the ramp, so it does not click).
void SongPlayer::newNoteActions(int c, const Sample* sample, int note) {
  Channel& ch = channels_[c];
  const Instrument* instrument = instruments() && ch.instrument >= 1 &&
                                         ch.instrument <= static_cast<int>(song_.instruments.size())
                                     ? &song_.instruments[ch.instrument - 1]
                                     : nullptr;
  if (songUses(music::kPartNewNoteActions) && is(Format::It) && instrument &&
      instrument->duplicateCheck) {
    // Background notes are searched too, not just the one the channel points at, but only those of
    // this channel and instrument.
    for (Playing& v : voices_) {
      if (!v.active || v.channel != c || v.instrument != instrument) continue;
      const bool same = instrument->duplicateCheck == 1   ? v.note == note
                        : instrument->duplicateCheck == 2 ? v.source == sample
                                                          : true;
      if (!same) continue;
      if (instrument->duplicateAction == 0)
        v.fadeOut();
      else if (instrument->duplicateAction == 1)
        releaseNote(v);
      else
        v.fading = true;
    }
  }
  Playing* old = voiceOf(c);
  if (!old) return;
  // From here the old note is in the background: updateVoice stops copying the channel into it,
  // and freeVoice may take it, even for the note now starting.
  ch.voice = -1;
  if (!songUses(music::kPartNewNoteActions) || !is(Format::It) || !instruments()) {
    old->fadeOut();
    return;
  }
  // The action was stored when the old note began, so its own instrument decides, not the new
  // note's. An action of 1 falls to the default and lets it ring on.
  switch (old->newNoteAction) {
    case 0:
      old->fadeOut();
      break;
    case 2:
      releaseNote(*old);
      break;
    case 3:
      old->fading = true;
      break;
    default:
      break;
  }
}

void SongPlayer::triggerNote(int c, int note, bool tonePorta) {
  Channel& ch = channels_[c];
  int played = note;
  const int s = sampleForNote(ch.instrument, note, &played);
  // The range test has to come first, as it guards the lookup in samples_. Without a playable
  // sample an instrument song fades the old note out, and a song of plain samples lets it go on.
  if (s < 0 || s >= static_cast<int>(song_.samples.size()) || samples_[s].length == 0) {
    if (!tonePorta && instruments()) {
      if (Playing* v = voiceOf(c)) v->fadeOut();
    }
    return;
  }
  const Sample& sample = song_.samples[s];
  const double period = periodOfNote(played, sample);
  Playing* current = voiceOf(c);
  // With a note sounding, tone portamento only moves the target. With none there is nothing to
  // slide, so the note starts as usual.
  if (tonePorta && current) {
    ch.portaTarget = period;
    ch.note = note;
    return;
  }
  // Has to run before freeVoice, which will not take a note while it is still the channel's
  // foreground.
  newNoteActions(c, &sample, note);
  const int index = freeVoice();
  if (index < 0) return;
  Playing& v = voices_[index];
  // Resets what the voice's last user left, such as envelope positions, fade and auto-vibrato
  // sweep.
  v = Playing{};
  v.active = true;
  v.channel = c;
  v.sample = &samples_[s];
  v.source = &sample;
  v.note = note;
  v.instrument =
      instruments() && ch.instrument >= 1 ? &song_.instruments[ch.instrument - 1] : nullptr;
  if (v.instrument) {
    v.newNoteAction = v.instrument->newNoteAction;
    for (int e = 0; e < 3; ++e) {
      const Envelope& env = e == 0   ? v.instrument->volumeEnvelope
                            : e == 1 ? v.instrument->panEnvelope
                                     : v.instrument->pitchEnvelope;
      v.envelopeOn[e] = (env.flags & Envelope::kOn) != 0;
    }
    // Bit 7 says whether the instrument sets the value, the low seven bits are the value: 200 sets
    // 72, while 72 leaves the channel's cutoff as it was.
    if (v.instrument->filterCutoff & 128) ch.cutoff = v.instrument->filterCutoff & 127;
    if (v.instrument->filterResonance & 128) ch.resonance = v.instrument->filterResonance & 127;
  }
  ch.voice = index;
  ch.note = note;
  // Target and period start equal, so a slide has no distance to cover until a later note moves
  // the target.
  ch.period = ch.portaTarget = period;
  // Bit 2 of the waveform lets the oscillation run on across notes instead of starting over.
  if (!(ch.vibratoWave & 4)) ch.vibratoPhase = 0;
  if (!(ch.tremoloWave & 4)) ch.tremoloPhase = 0;
  ch.tremorCount = 0;
  v.cutoff = ch.cutoff;
  v.resonance = ch.resonance;
}

// The order matters: the instrument first, as triggerNote reads it from the channel; then the
// note; then the volume column and effect, which can override the sample's default volume set on
// the way.
void SongPlayer::playCell(int c, const Cell& cell) {
  Channel& ch = channels_[c];
  const bool tonePorta = cell.effect == kTonePorta || cell.effect == kTonePortaVolume ||
                         cell.volumeCommand == kVolumeTonePorta;
  if (cell.instrument) {
    int played = 0;
    const bool changed = ch.instrument != cell.instrument;
    ch.instrument = cell.instrument;
    // Without a note in the cell, the channel's last note picks the sample, or note 0 if there has
    // been none.
    const int note = cell.note < 120 ? cell.note : std::max(ch.note, 0);
    const int s = sampleForNote(cell.instrument, note, &played);
    if (s >= 0 && s < static_cast<int>(song_.samples.size())) {
      const Sample& sample = song_.samples[s];
      ch.volume = sample.volume;
      if (sample.pan >= 0) ch.pan = sample.pan;
      // A sample was found, so in an instrument song sampleForNote has already checked the
      // instrument's number. The instrument's pan wins over the sample's.
      if (instruments() && song_.instruments[cell.instrument - 1].pan >= 0 && is(Format::It)) {
        ch.pan = song_.instruments[cell.instrument - 1].pan;
      }
      // The instrument named again without a note, or with a note its tone portamento slides
      // to, restarts the playing note's envelopes (FastTracker 2, Impulse Tracker).
      if (cell.note >= 120 ? !changed : tonePorta) {
        if (Playing* v = voiceOf(c)) {
          v->fade = 65536;
          v->fading = v->keyOff = false;
          std::memset(v->envelopeTick, 0, sizeof v->envelopeTick);
        }
      }
    }
  }
  if (cell.note < 120) {
    triggerNote(c, cell.note, tonePorta);
  } else if (cell.note == kNoteOff) {
    if (Playing* v = voiceOf(c)) releaseNote(*v);
  } else if (cell.note == kNoteCut) {
    if (Playing* v = voiceOf(c)) v->fadeOut();
  } else if (cell.note == kNoteFade) {
    if (Playing* v = voiceOf(c)) v->fading = true;
  }
  volumeColumnAtRow(ch, cell);
  effectAtRow(c, cell);
}

void SongPlayer::startRow() {
  // The next order that names a pattern; behind the last, or where the song would play a row a
  // second time, the music is over.
  while (order_ < static_cast<int>(song_.orders.size()) &&
         song_.orders[order_] >= song_.patterns.size()) {
    if (song_.orders[order_] == Song::kEndOrder)
      order_ = static_cast<int>(song_.orders.size());
    else
      ++order_;
    row_ = 0;
  }
  if (order_ >= static_cast<int>(song_.orders.size())) {
    finished_ = true;
    return;
  }
  const Pattern& pattern = song_.patterns[song_.orders[order_]];
  // Must precede the lookup below, whose flags number just the pattern's rows.
  if (row_ >= pattern.rows) row_ = 0;
  if (playedRows_[order_][row_]) {
    finished_ = true;
    return;
  }
  playedRows_[order_][row_] = 1;
  for (int c = 0; c < song_.channels; ++c) {
    Channel& ch = channels_[c];
    const Cell& cell = song_.cell(song_.orders[order_], row_, c);
    ch.cell = cell;
    ch.volumeDelta = ch.panDelta = ch.arpeggio = 0;
    ch.periodDelta = 0;
    ch.muted = false;
    const bool delayed = (cell.effect == kSpecial && (cell.param >> 4) == 0xD) ||
                         (cell.effect == kExtended && (cell.param >> 4) == 0xD);
    const int delayTicks = cell.param & 15;
    // A delay of 0 plays at once. Otherwise the cell waits in ch.delayed and tick plays it: 0xD3
    // on the row's tick 3.
    ch.delay = delayed && delayTicks > 0;
    if (ch.delay) {
      ch.delayed = cell;
      continue;
    }
    playCell(c, cell);
  }
}

void SongPlayer::tick() {
  if (tick_ == 0) {
    // Cleared ahead of startRow, so that a value set while the row's cells are played lasts to the
    // end of that row.
    patternDelay_ = extraTicks_ = 0;
    startRow();
    if (finished_) return;
  } else {
    for (int c = 0; c < song_.channels; ++c) {
      Channel& ch = channels_[c];
      ch.volumeDelta = ch.panDelta = ch.arpeggio = 0;
      ch.periodDelta = 0;
      const int rowTick = tick_ % speed_;
      // Only the first pass of a row lengthened by pattern delay starts the note. At speed 6 a
      // delay of 7 never comes up, and the cell is dropped with the next row.
      if (ch.delay && rowTick == (ch.delayed.param & 15) && tick_ < speed_) {
        ch.delay = false;
        playCell(c, ch.delayed);
        continue;
      }
      if (ch.delay) continue;
      volumeColumnAtTick(ch, ch.cell);
      effectAtTick(c, ch.cell);
    }
  }
  // Voices come after the channels, so they take up this tick's slides and new notes at once.
  for (int i = 0; i < kMaxVoices; ++i) {
    Playing& v = voices_[i];
    if (v.active) updateVoice(v, v.channel >= 0 && channels_[v.channel].voice == i);
  }
  // At speed 6, a pattern delay of 2 and one extra tick make the row 6 × 3 + 1 = 19 ticks long.
  if (++tick_ < speed_ * (1 + patternDelay_) + extraTicks_) return;
  tick_ = 0;
  if (nextOrder_ >= 0) {
    order_ = nextOrder_;
    row_ = nextRow_;
    nextOrder_ = -1;
    nextRow_ = 0;
  } else if (++row_ >= song_.patterns[song_.orders[order_]].rows) {
    row_ = 0;
    ++order_;
  }
}

// Gives the value at the current position, then moves on, so it should be called once a tick for
// each envelope.
int SongPlayer::envelopeValue(Playing& v, int which, const Envelope& e) {
  int& t = v.envelopeTick[which];
  const auto& p = e.points;
  const int last = static_cast<int>(p.size()) - 1;
  // Where the envelope goes round: its sustain loop while the note is held, else its loop.
  const bool sustain = (e.flags & Envelope::kSustain) && !v.keyOff;
  const bool loop = e.flags & Envelope::kLoop;
  int value;
  int i = 0;
  while (i < last && t >= p[i + 1].tick) ++i;
  // The last point has no successor, and two points on one tick would divide by zero.
  if (i >= last || p[i + 1].tick == p[i].tick) {
    value = p[std::min(i, last)].value;
  } else {
    // Between 64 at tick 0 and 32 at tick 10, tick 5 gives 64 - 32 × 5 / 10 = 48.
    value =
        p[i].value + (p[i + 1].value - p[i].value) * (t - p[i].tick) / (p[i + 1].tick - p[i].tick);
  }
  const int end = sustain ? e.sustainEnd : loop ? e.loopEnd : last;
  const int start = sustain ? e.sustainStart : e.loopStart;
  ++t;
  // The end point itself is still played: with a loop from tick 4 to 10, the position goes from 10
  // to 11 and at once back to 4.
  if ((sustain || loop) && t > p[end].tick) {
    t = p[start].tick;
  } else if (t > p[last].tick) {
    t = p[last].tick;
    // Impulse Tracker fades a note out when its volume envelope ends.
    if (which == 0 && is(Format::It)) {
      v.fading = true;
      if (p[last].value == 0) v.fadeOut();
    }
  }
  // FastTracker 2 holds a sustain point: the envelope stands there until the note is released.
  if (sustain && is(Format::Xm) && e.sustainStart == e.sustainEnd && t > p[end].tick)
    t = p[end].tick;
  return value;
}

// A foreground voice takes its settings from the channel first; a background one keeps the last it
// was given. Envelopes, fade and auto-vibrato then work on local copies, so their effect does not
// pile up in the voice from tick to tick.
void SongPlayer::updateVoice(Playing& v, bool foreground) {
  if (foreground) {
    const Channel& ch = channels_[v.channel];
    v.volume = std::clamp(ch.volume + ch.volumeDelta, 0, 64);
    if (ch.muted) v.volume = 0;
    v.pan = ch.pan == Song::kSurround ? Song::kSurround : std::clamp(ch.pan + ch.panDelta, 0, 256);
    v.channelVolume = ch.channelVolume;
    double period = ch.period + ch.periodDelta;
    if (amigaLimits()) period = std::clamp(period, 113.0 * 4, 856.0 * 4);
    v.frequency = frequencyOfPeriod(period) * std::exp2(ch.arpeggio / 12.0);
    if (v.cutoff != ch.cutoff || v.resonance != ch.resonance) {
      v.cutoff = ch.cutoff;
      v.resonance = ch.resonance;
    }
  }
  double frequency = v.frequency;
  int volume = v.volume * 256;  // out of 64 × 256
  // Surround plays in the middle, the right side's wave upside down, as libopenmpt plays it.
  const bool surround = v.pan == Song::kSurround;
  int pan = surround ? 128 : v.pan;
  int filterEnvelope = 0;
  bool envelopeRamp = false;
  if (const Instrument* in = v.instrument) {
    envelopeRamp = songUses(music::kPartVolumeEnvelope) && v.envelopeOn[0];
    if (songUses(music::kPartVolumeEnvelope) && v.envelopeOn[0])
      volume = volume * envelopeValue(v, 0, in->volumeEnvelope) / 64;
    if (songUses(music::kPartPanEnvelope) && v.envelopeOn[1]) {
      const int e = envelopeValue(v, 1, in->panEnvelope);
      // The envelope is scaled by the room left to the nearer side: at pan 192, a value of 16 adds
      // 16 × 64 / 32 = 32, and 32 reaches the edge at 256.
      pan += e * (128 - std::abs(pan - 128)) / 32;
    }
    if (songUses(music::kPartPitchEnvelope) && v.envelopeOn[2]) {
      const int e = envelopeValue(v, 2, in->pitchEnvelope);
      if (songUses(music::kPartFilter) && (in->pitchEnvelope.flags & Envelope::kFilter))
        filterEnvelope = e * 8;
      else
        frequency *= std::exp2(e / 24.0);
    }
    if (is(Format::It) && in->pitchPanSeparation) {
      pan += (v.note - in->pitchPanCenter) * in->pitchPanSeparation / 8;
    }
    if (v.fading) {
      // Counts down from 65,536: a fadeout of 1,024 a tick silences the note after 64 ticks. A
      // voice without an instrument has no such rate and goes straight to fadeOut.
      v.fade -= in->fadeout;
      if (v.fade <= 0) {
        v.fade = 0;
        v.fadeOut();
      }
    }
    volume = static_cast<int>(static_cast<int64_t>(volume) * v.fade / 65536);
  } else if (v.fading) {
    v.fadeOut();
  }
  // Auto-vibrato: the sample's own, in 1/64 semitone, reaching its depth over the sweep.
  if (const Sample& s = *v.source;
      songUses(music::kPartAutoVibrato) && s.vibratoDepth && s.vibratoRate) {
    int depth = s.vibratoDepth * 256;
    if (s.vibratoSweep) {
      // The sweep works in opposite ways: 32 takes 32 ticks to full depth elsewhere, but in IT
      // adds 1,024 a tick and takes 64, and a larger number is slower elsewhere and faster in IT.
      v.autoVibratoSweep = std::min(
          v.autoVibratoSweep + (is(Format::It) ? s.vibratoSweep * 256 / 8 : 65536 / s.vibratoSweep),
          65536);
      // Needs 64 bits: a depth of 128 × 256 times a full sweep of 65,536 is already 2^31.
      depth = static_cast<int>(static_cast<int64_t>(depth) * v.autoVibratoSweep / 65536);
    }
    v.autoVibratoTick += s.vibratoRate;
    const double phase = (v.autoVibratoTick & 255) / 256.0;
    double wave;
    switch (s.vibratoType & 3) {
      case 1:
        wave = phase < 0.5 ? 1 : -1;
        break;
      case 2:
        wave = 1 - 2 * phase;
        break;
      case 3:
        wave = 2 * phase - 1;
        break;
      default:
        wave = std::sin(phase * 2 * 3.14159265358979323846);
        break;
    }
    // Depth 16 swings 16 units, a quarter semitone, and in IT only 4.
    const double units = wave * depth / 256.0 / (is(Format::It) ? 4.0 : 1.0);
    frequency *= std::exp2(units / 768.0);
  }
  pan = std::clamp(pan, 0, 256);
  // Comes after the clamp, so it narrows the final position: at a separation of 64, hard right at
  // 256 becomes 192.
  if (is(Format::It)) pan = 128 + (pan - 128) * song_.separation / 128;
  const Sample& s = *v.source;
  double level = volume / (64.0 * 256.0) * v.channelVolume / 64.0 * globalVolume_ / 128.0 * gain_;
  if (is(Format::It)) {
    level *= s.globalVolume / 64.0;
    if (v.instrument) level *= v.instrument->globalVolume / 128.0;
  }
  const bool heard = v.rampLeft > 0 || v.left != 0 || v.right != 0;
  // A voice on its way out keeps the gains it is heading for; new ones would bring it back.
  if (!v.stopAfterRamp) {
    const double right = level * pan / 128.0;
    // The middle, 128, gives each side the full level; pan 0 gives the left twice that and the
    // right none.
    v.setGains(static_cast<float>(level * (256 - pan) / 128.0),
               static_cast<float>(surround ? -right : right), heard,
               envelopeRamp ? tickFrames() : 0);
  }
  // Sample frames per output frame, with 32 bits of fraction: 22,050 Hz at a rate of 44,100 is
  // half of 2^32.
  v.step = static_cast<uint64_t>(frequency / rate_ * 4294967296.0);
  // An open filter, with cutoff 127 and neither resonance nor envelope, is skipped altogether.
  if (songUses(music::kPartFilter) && is(Format::It) &&
      (v.cutoff < 127 || v.resonance > 0 || filterEnvelope)) {
    v.setFilter(v.cutoff, v.resonance, filterEnvelope, rate_);
  } else {
    v.filtered = false;
  }
}

// The rest of a tick carries over between calls, so tick boundaries do not depend on the block
// size. Once the song has ended the buffer is just silence.
void SongPlayer::render(float* out, int frames) {
  std::fill_n(out, 2 * frames, 0.0f);
  while (frames > 0 && !ended_) {
    if (framesLeftInTick_ <= 0 && !finished_) {
      tick();
      framesLeftInTick_ += tickFrames();
      // At the song's end the notes still sounding fade out over a tenth of a second, as
      // libopenmpt ends a song.
      if (finished_) framesLeftInTick_ = tailFrames_ = rate_ / 10;
    }
    // Mixes no further than the tick's end, since the voices' settings hold for one tick.
    const int n = std::min(frames, framesLeftInTick_);
    for (Playing& v : voices_) {
      if (v.active) mixVoice(v, out, n);
    }
    if (finished_) {
      for (int f = 0; f < n; ++f) {
        // At 44,100 Hz the tail is 4,410 frames, its factor falling from 1 to 1/4,410. No tick
        // runs any more, so the voices keep their last settings.
        const float fade = static_cast<float>(framesLeftInTick_ - f) / tailFrames_;
        out[2 * f] *= fade;
        out[2 * f + 1] *= fade;
      }
      ended_ = framesLeftInTick_ == n;
    }
    framesLeftInTick_ -= n;
    framesPlayed_ += n;
    out += 2 * n;
    frames -= n;
  }
}

}  // namespace wf::intro
