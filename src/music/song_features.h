#pragma once
// What a song uses of the replayer: its format, its effects and volume-column commands, and the
// parts of playback its instruments and samples need. An intro's build writes its song's
// features as a constant (kSongFeatures) that the replayer tests wherever a part begins, so the
// link leaves out the code of every part the song does not use.

#include <cstdint>

#include "music/song.h"

namespace wf::music {

enum SongPart : uint16_t {
  kPartInstruments = 1,
  kPartVolumeEnvelope = 2,
  kPartPanEnvelope = 4,
  kPartPitchEnvelope = 8,
  kPartFilter = 16,          // IT's resonant filter, by instrument, macro or envelope
  kPartNewNoteActions = 32,  // IT's new-note actions other than a cut, and duplicate checks
  kPartAutoVibrato = 64,
  kPartPingPong = 128,
  kPartSustainLoops = 256,
  kPartLinearSlides = 512,
  kPartPeriodSlides = 1024,
  kPartSounds = 2048,  // samples made from Sample generator sounds
};

struct SongFeatures {
  uint8_t formats = 0xF;  // bit f: Format f
  uint16_t parts = 0xFFFF;
  uint64_t effects = ~0ull;          // bit e: effect e
  uint16_t volumeCommands = 0xFFFF;  // bit v: volume-column command v
};

static_assert(kEffectCount <= 64 && kVolumeCommandCount <= 16, "the masks hold every code");

// Everything: what the replayer plays outside an intro.
inline constexpr SongFeatures kAllSongFeatures{};

SongFeatures featuresOf(const Song& song);

}  // namespace wf::music
