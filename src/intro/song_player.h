#pragma once
// The intro's module replayer: plays the song model of any format the Tracker plays (MOD, S3M,
// XM, IT) with the format's own rules where they differ, and mixes as libopenmpt does by default
// (see voice_mixer.h), at libopenmpt's level and panning. The song ends where it would play a
// row a second time, or behind its last order; what still sounds then fades out over 0.1 s.

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "intro/music.h"
#include "intro/voice_mixer.h"
#include "music/song.h"
#include "music/song_features.h"

namespace wf::intro {

inline bool songUsesEffect(uint8_t effect) {
  return (kSongFeatures.effects >> effect & 1u) != 0;
}
inline bool songUsesVolume(uint8_t command) {
  return (kSongFeatures.volumeCommands >> command & 1) != 0;
}

class SongPlayer final : public Music {
 public:
  SongPlayer(music::Song song, int rate);

  void render(float* out, int frames) override;
  bool finished() const override { return ended_; }
  double playedSeconds() const override { return static_cast<double>(framesPlayed_) / rate_; }

 private:
  static constexpr int kMaxVoices = 128;
  // A voice with what it plays: its note's instrument, envelopes and fade, and the channel's
  // values it keeps when a new note leaves it behind (IT's new-note actions).
  struct Playing : Voice {
    int channel = -1;
    const music::Instrument* instrument = nullptr;
    const music::Sample* source = nullptr;
    int note = 0;
    int volume = 0, pan = 128, channelVolume = 64;
    double frequency = 0;
    int envelopeTick[3] = {};
    bool envelopeOn[3] = {};
    bool keyOff = false, fading = false;
    int fade = 65536;
    int autoVibratoTick = 0, autoVibratoSweep = 0;
    int cutoff = 127, resonance = 0;
    int newNoteAction = 0;
  };
  struct Channel {
    int voice = -1;
    int instrument = 0, note = -1;
    double period = 0, portaTarget = 0;
    int volume = 64, pan = 128, channelVolume = 64;
    int volumeDelta = 0, panDelta = 0;
    double periodDelta = 0;
    int arpeggio = 0;    // semitones added this tick
    bool muted = false;  // by tremor
    std::array<uint8_t, music::kEffectCount> memory{};
    uint8_t volumeColumnMemory = 0, portaSpeed = 0, vibratoSpeed = 0, vibratoDepth = 0;
    uint8_t tremoloSpeed = 0, tremoloDepth = 0, panbrelloSpeed = 0, panbrelloDepth = 0;
    int vibratoPhase = 0, tremoloPhase = 0, panbrelloPhase = 0;
    uint8_t vibratoWave = 0, tremoloWave = 0, panbrelloWave = 0;
    int tremorCount = 0, retriggerCount = 0;
    int highOffset = 0;
    int loopRow = 0, loopCount = 0;
    int cutoff = 127, resonance = 0;
    music::Cell cell, delayed;
    bool delay = false;
  };

  bool is(music::Format f) const {
    return (kSongFeatures.formats >> static_cast<int>(f) & 1) && format_ == f;
  }
  // Four-channel MODs play within the Amiga's periods.
  bool amigaLimits() const {
    return is(music::Format::Mod) && (song_.flags & music::Song::kAmigaLimits) &&
           song_.channels == 4;
  }
  bool instruments() const { return songUses(music::kPartInstruments) && instruments_; }
  bool linear() const {
    return !songUses(music::kPartPeriodSlides) || (songUses(music::kPartLinearSlides) && linear_);
  }

  // A whole number of frames a tick, the fraction dropped, as libopenmpt counts them, at the
  // tempo before the tick: a new tempo counts from the next one.
  int tickFrames() const { return static_cast<int>(rate_ * 2.5 / tempo_); }
  void tick();
  void startRow();
  void playCell(int c, const music::Cell& cell);
  void triggerNote(int c, int note, bool tonePorta);
  void releaseNote(Playing& v);
  void newNoteActions(int c, const music::Sample* sample, int note);
  void volumeColumnAtRow(Channel& ch, const music::Cell& cell);
  void volumeColumnAtTick(Channel& ch, const music::Cell& cell);
  void effectAtRow(int c, const music::Cell& cell);
  void effectAtTick(int c, const music::Cell& cell);
  void extendedAtRow(int c, int x, int y);
  void specialAtRow(int c, int x, int y);
  void patternLoop(Channel& ch, int count);
  void volumeSlide(Channel& ch, int param, bool atRow);
  void modVolumeSlide(Channel& ch, int param);
  void portamento(Channel& ch, double units);
  void tonePortamento(Channel& ch, int speed);
  void vibrato(Channel& ch, int depthShift);
  void tremolo(Channel& ch);
  void retrigger(int c, int param);
  void restartNote(int c);
  uint8_t remembered(Channel& ch, uint8_t effect, uint8_t param);
  void updateVoice(Playing& v, bool foreground);
  int envelopeValue(Playing& v, int which, const music::Envelope& e);
  double periodOfNote(int note, const music::Sample& sample) const;
  double frequencyOfPeriod(double period) const;
  int sampleForNote(int instrument, int note, int* played) const;
  Playing* voiceOf(int c);
  int freeVoice();

  music::Song song_;
  std::vector<MixSample> samples_;
  int rate_;
  bool linear_, instruments_;
  music::Format format_;
  std::vector<Channel> channels_;
  std::vector<Playing> voices_;
  int speed_, tempo_, globalVolume_;
  int order_ = 0, row_ = 0, tick_ = 0, patternDelay_ = 0, extraTicks_ = 0;
  int nextOrder_ = -1, nextRow_ = 0;
  std::vector<std::vector<uint8_t>> playedRows_;  // per order, per row: 1 once played
  static constexpr int kMaxLoopJumps = 4096;
  int loopJumps_ = 0;
  float gain_;
  int framesLeftInTick_ = 0;
  long long framesPlayed_ = 0;
  uint32_t random_ = 1;
  bool finished_ = false;  // the song is over; its last notes fade out
  int tailFrames_ = 1;
  bool ended_ = false;
};

}  // namespace wf::intro
