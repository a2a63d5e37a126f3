#pragma once
// One model of module music for every format the Tracker plays (MOD, S3M, XM, IT): what the
// intro's replayer plays and what an intro stores. Each reader turns its format into this model;
// what a format does differently at play time is the replayer's business, told by `format` and
// `flags`.
//
// Notes are 0 .. 119 (C-0 .. B-9; C-5 = 60 is a sample's middle C in S3M and IT terms, C-4 = 48 in
// XM and MOD terms), with kNoteOff, kNoteCut and kNoteFade for the commands of the same names.
// Effects are the S3M and IT letters ('A' = 1 .. 'Z' = 26); MOD and XM effects are carried in
// them where they mean the same, and in the extra codes below where they do not.

#include <array>
#include <cstdint>
#include <vector>

#include "samplegen/sample_command.h"

namespace wf::music {

enum class Format : uint8_t { Mod, S3m, Xm, It };

inline constexpr uint8_t kNoNote = 255, kNoteOff = 254, kNoteCut = 253, kNoteFade = 252;

// Effect codes: 1 .. 26 are the letters A .. Z as S3M and IT write them.
enum Effect : uint8_t {
  kEffectNone = 0,
  kSpeed = 1,
  kJump,
  kBreak,
  kVolumeSlide,
  kPortaDown,
  kPortaUp,
  kTonePorta,
  kVibrato,
  kTremor,
  kArpeggio,
  kVibratoVolume,
  kTonePortaVolume,
  kChannelVolume,
  kChannelVolumeSlide,
  kOffset,
  kPanSlide,
  kRetrigger,
  kTremolo,
  kSpecial,
  kTempo,
  kFineVibrato,
  kGlobalVolume,
  kGlobalVolumeSlide,
  kPanning,
  kPanbrello,
  kMacro,
  // MOD and XM only.
  kModVolumeSlide,    // Axy: up x (when not 0) or down y, every tick but the first
  kModPortaUp,        // 1xx: every tick but the first, never fine
  kModPortaDown,      // 2xx
  kExtended,          // Exy: x the command, y its value
  kKeyOff,            // Kxx: the note released at tick xx
  kEnvelopePosition,  // Lxx
  kExtraFinePorta,    // X1y up, X2y down
  kEffectCount
};

// The volume column, as IT and XM share it (S3M's is kVolumeSet alone).
enum VolumeCommand : uint8_t {
  kVolumeNone = 0,
  kVolumeSet,
  kVolumePan,
  kVolumeSlideUp,
  kVolumeSlideDown,
  kVolumeFineUp,
  kVolumeFineDown,
  kVolumePortaUp,
  kVolumePortaDown,
  kVolumeTonePorta,
  kVolumeVibratoDepth,
  kVolumeVibratoSpeed,
  kVolumePanSlideLeft,
  kVolumePanSlideRight,
  kVolumeCommandCount
};

struct Cell {
  uint8_t note = kNoNote;
  uint8_t instrument = 0;  // 1-based; 0: none
  uint8_t volumeCommand = kVolumeNone, volume = 0;
  uint8_t effect = kEffectNone, param = 0;
  bool operator==(const Cell&) const = default;
};

struct Pattern {
  int rows = 64;
  std::vector<Cell> cells;  // rows × the song's channels
};

struct Envelope {
  enum Flag : uint8_t { kOn = 1, kLoop = 2, kSustain = 4, kFilter = 16 };
  uint8_t flags = 0;
  uint8_t loopStart = 0, loopEnd = 0, sustainStart = 0, sustainEnd = 0;
  struct Point {
    uint16_t tick;
    int8_t value;  // volume 0 .. 64, panning and pitch -32 .. 32
  };
  std::vector<Point> points;
};

struct Sample {
  enum Flag : uint8_t { kLoop = 1, kPingPong = 2, kSustain = 4, kSustainPingPong = 8, k16Bit = 16 };
  std::vector<int16_t> pcm;  // 8-bit samples are stored shifted to 16 bits
  uint32_t loopStart = 0, loopEnd = 0, sustainStart = 0, sustainEnd = 0;
  uint8_t flags = 0;
  uint32_t c5speed = 8363;    // S3M and IT: the rate of C-5
  int8_t relativeNote = 0;    // MOD and XM: notes from C-4
  int8_t finetune = 0;        // MOD and XM: 1/128 of a semitone
  uint8_t volume = 64;        // 0 .. 64
  uint8_t globalVolume = 64;  // IT: 0 .. 64
  int16_t pan = -1;           // 0 .. 256, or -1: the sample does not set the panning
  uint8_t vibratoType = 0, vibratoSweep = 0, vibratoDepth = 0, vibratoRate = 0;
  // A sample that is a Sample generator sound: the song's sound `sound` from frame `soundOffset`
  // on (the silence a tracker trimmed from its start), as the sample's bit depth holds it. Its
  // PCM is made from the sound's commands, so a song stores none for it. -1: plain PCM.
  int16_t sound = -1;
  uint32_t soundOffset = 0;
};

// A Sample generator sound the song's samples are made from: its commands, run from `length`
// frames (lengths are not part of a sound's commands).
struct Sound {
  int32_t length = 44'100;
  std::vector<SampleCommand> commands;
};

struct Instrument {
  std::array<uint8_t, 120> noteSample{};  // 1-based sample per note; 0: none
  std::array<uint8_t, 120> noteMap{};     // the note played
  Envelope volumeEnvelope, panEnvelope, pitchEnvelope;
  uint16_t fadeout = 0;  // out of 65,536 per tick (XM's and IT's values scaled alike)
  uint8_t newNoteAction = 0, duplicateCheck = 0, duplicateAction = 0;
  uint8_t globalVolume = 128;  // 0 .. 128
  int16_t pan = -1;            // 0 .. 256, or -1: none
  int8_t pitchPanSeparation = 0;
  uint8_t pitchPanCenter = 60;
  uint8_t filterCutoff = 0, filterResonance = 0;  // bit 7: set
};

struct Song {
  enum Flag : uint16_t {
    kLinearSlides = 1,      // XM and IT: frequencies, not periods
    kInstruments = 2,       // IT and XM: cells name instruments, not samples
    kOldEffects = 4,        // IT: the old effects (offset past the end, vibrato depth)
    kCompatibleGxx = 8,     // IT: tone portamento shares no memory with the slides
    kAmigaLimits = 16,      // S3M and MOD: the periods the Amiga could play
    kFastVolumeSlides = 32  // S3M: volume slides on the first tick too
  };
  Format format = Format::Mod;
  uint16_t flags = 0;
  int channels = 4;
  uint8_t speed = 6, tempo = 125;
  uint8_t globalVolume = 128;  // 0 .. 128
  // The level of a sample at full volume, out of 256, as libopenmpt mixes the format: S3M's
  // master volume and IT's mix volume, a quarter for MOD and XM, less for files of the trackers
  // it plays more quietly (MilkyTracker's XMs, ModPlug Tracker's ITs).
  uint8_t mixVolume = 64;
  uint8_t separation = 128;            // IT's panning separation, 0 .. 128
  std::vector<int16_t> channelPan;     // 0 .. 256; kSurround for surround
  std::vector<uint8_t> channelVolume;  // 0 .. 64
  std::vector<uint8_t> orders;         // kSkipOrder and kEndOrder as IT writes them
  std::vector<Pattern> patterns;
  std::vector<Instrument> instruments;
  std::vector<Sample> samples;
  std::vector<Sound> sounds;

  static constexpr int16_t kSurround = 512;
  static constexpr uint8_t kSkipOrder = 254, kEndOrder = 255;

  const Cell& cell(int pattern, int row, int channel) const {
    return patterns[pattern].cells[static_cast<std::size_t>(row) * channels + channel];
  }
};

}  // namespace wf::music
