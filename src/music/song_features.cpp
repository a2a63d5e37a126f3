/*
 * Walks a song's cells, instruments and samples and gathers what they use into bit masks. Every
 * pattern counts, whether or not the orders reach it. loadStoredSong takes such a result and
 * refuses a stored song whose instruments or sounds it does not cover.
 */
#include "music/song_features.h"

namespace wf::music {

SongFeatures featuresOf(const Song& song) {
  SongFeatures f{};
  f.formats = static_cast<uint8_t>(1u << static_cast<int>(song.format));
  // The masks start as all ones by default, so they are cleared before bits are gathered.
  f.effects = 0;
  f.volumeCommands = 0;
  uint16_t parts = (song.flags & Song::kLinearSlides) ? kPartLinearSlides : kPartPeriodSlides;
  for (const Pattern& p : song.patterns) {
    for (const Cell& c : p.cells) {
      // The shift has to be 64 bits wide, as kExtraFinePorta is code 33. An empty cell sets bit 0.
      f.effects |= uint64_t{1} << c.effect;
      f.volumeCommands |= static_cast<uint16_t>(1u << c.volumeCommand);
      // Zxx drives the filter; S7x turns envelopes and new-note actions on and off.
      if (c.effect == kMacro) parts |= kPartFilter;
      if (c.effect == kSpecial && (c.param >> 4) == 7) parts |= kPartNewNoteActions;
    }
  }
  if (song.flags & Song::kInstruments) parts |= kPartInstruments;
  for (const Instrument& in : song.instruments) {
    if (in.volumeEnvelope.flags & Envelope::kOn) parts |= kPartVolumeEnvelope;
    if (in.panEnvelope.flags & Envelope::kOn) parts |= kPartPanEnvelope;
    if (in.pitchEnvelope.flags & Envelope::kOn) {
      // A pitch envelope that drives the filter needs both parts.
      parts |= (in.pitchEnvelope.flags & Envelope::kFilter) ? kPartFilter | kPartPitchEnvelope
                                                            : kPartPitchEnvelope;
    }
    if ((in.filterCutoff & 128) || (in.filterResonance & 128)) parts |= kPartFilter;
    if (in.newNoteAction || in.duplicateCheck) parts |= kPartNewNoteActions;
  }
  for (const Sample& s : song.samples) {
    if (s.vibratoDepth && s.vibratoRate) parts |= kPartAutoVibrato;
    if (s.flags & (Sample::kPingPong | Sample::kSustainPingPong)) parts |= kPartPingPong;
    if (s.flags & Sample::kSustain) parts |= kPartSustainLoops;
  }
  if (!song.sounds.empty()) parts |= kPartSounds;
  f.parts = parts;
  return f;
}

}  // namespace wf::music
