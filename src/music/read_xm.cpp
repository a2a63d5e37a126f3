// XM: FastTracker 2. Instruments of up to 16 samples with a keymap, volume and panning
// envelopes, fadeout and auto-vibrato; delta-coded 8- and 16-bit samples; patterns of 1 to 256
// rows packed cell by cell; linear or Amiga frequencies.

#include <algorithm>

#include "music/byte_reader.h"
#include "music/sample_data.h"
#include "music/song_readers.h"

namespace wf::music {

namespace {

// The byte's high digit chooses the command and its low digit the value, except for the volume,
// which spans 0x10 .. 0x50: 0x30 sets 32. Panning and tone portamento scale the digit by 16, so
// 0xC8 pans to 128. Bytes below 0x10 and 0x51 .. 0x5F leave the cell as it was.
void putVolumeColumn(Cell& cell, int v) {
  const int x = v & 15;
  const auto put = [&](VolumeCommand command, int value) {
    cell.volumeCommand = command;
    cell.volume = static_cast<uint8_t>(value);
  };
  if (v >= 0x10 && v <= 0x50)
    put(kVolumeSet, v - 0x10);
  else if (v >= 0x60 && v < 0x70)
    put(kVolumeSlideDown, x);
  else if (v >= 0x70 && v < 0x80)
    put(kVolumeSlideUp, x);
  else if (v >= 0x80 && v < 0x90)
    put(kVolumeFineDown, x);
  else if (v >= 0x90 && v < 0xA0)
    put(kVolumeFineUp, x);
  else if (v >= 0xA0 && v < 0xB0)
    put(kVolumeVibratoSpeed, x);
  else if (v >= 0xB0 && v < 0xC0)
    put(kVolumeVibratoDepth, x);
  else if (v >= 0xC0 && v < 0xD0)
    put(kVolumePan, x * 16);
  else if (v >= 0xD0 && v < 0xE0)
    put(kVolumePanSlideLeft, x);
  else if (v >= 0xE0 && v < 0xF0)
    put(kVolumePanSlideRight, x);
  else if (v >= 0xF0)
    put(kVolumeTonePorta, x * 16);
}

// Turns an effect number into the model's code by table, then mends the parameters whose meaning
// differs. The bound of 34 keeps the lookup inside the table, and effect 0 with parameter 0 is an
// empty cell, not an arpeggio.
void putEffect(Cell& cell, int effect, int param) {
  static constexpr uint8_t kEffects[34] = {kArpeggio,       kModPortaUp,
                                           kModPortaDown,   kTonePorta,
                                           kVibrato,        kTonePortaVolume,
                                           kVibratoVolume,  kTremolo,
                                           kPanning,        kOffset,
                                           kModVolumeSlide, kJump,
                                           kEffectNone,     kBreak,
                                           kExtended,       kSpeed,
                                           kGlobalVolume,   kGlobalVolumeSlide,
                                           kEffectNone,     kEffectNone,
                                           kKeyOff,         kEnvelopePosition,
                                           kEffectNone,     kEffectNone,
                                           kEffectNone,     kPanSlide,
                                           kEffectNone,     kRetrigger,
                                           kEffectNone,     kTremor,
                                           kEffectNone,     kEffectNone,
                                           kEffectNone,     kExtraFinePorta};
  if (effect >= 34 || (effect == 0 && param == 0)) return;
  if (effect == 0xC) {
    // The volume column is read first; the effect's volume wins where both set one.
    cell.volumeCommand = kVolumeSet;
    cell.volume = static_cast<uint8_t>(std::min(param, 64));
    return;
  }
  cell.effect = kEffects[effect];
  cell.param = static_cast<uint8_t>(param);
  switch (effect) {
    case 0xD:
      // The row is written in decimal digits: 0x32 means row 32, not 50.
      cell.param = static_cast<uint8_t>((param >> 4) * 10 + (param & 15));
      break;
    case 0xF:
      // One effect sets both: 1 .. 31 is the speed, 32 and up the tempo, and 0 is dropped.
      if (param >= 32) cell.effect = kTempo;
      if (param == 0) cell.effect = kEffectNone;
      break;
    case 0x10:
      // Doubled to the model's global volume of 0 .. 128, with the clamp first so that the product
      // fits the byte.
      cell.param = static_cast<uint8_t>(std::min(param, 64) * 2);
      break;
    // XM slides the panning right with the high digit, S3M and IT left.
    case 0x19:
      // The two digits change places, 0x30 becoming 0x03.
      cell.param = static_cast<uint8_t>((param & 15) << 4 | param >> 4);
      break;
    default:
      break;
  }
}

// Builds one envelope from points of four bytes each, a position and a value. Volume values stay 0
// .. 64; panning is centred to -32 .. 32, so a stored 32 is the middle.
Envelope envelopeOf(ByteReader& in, std::size_t pointsAt, int count, int sustain, int loopStart,
                    int loopEnd, int type, bool panning) {
  Envelope e;
  count = std::min(count, 12);
  for (int i = 0; i < count; ++i) {
    const int value = std::min<int>(in.u16(pointsAt + 4 * i + 2), 64);
    e.points.push_back(
        {in.u16(pointsAt + 4 * i), static_cast<int8_t>(panning ? value - 32 : value)});
  }
  // An envelope without points is never switched on, whatever its type byte says.
  if (count > 0 && (type & 1)) e.flags |= Envelope::kOn;
  if (type & 2) e.flags |= Envelope::kSustain;
  if (type & 4) e.flags |= Envelope::kLoop;
  // Holds an index to the points there are: with 5 points, 9 becomes 4. The inner max keeps the
  // upper bound at 0 when there are none, as clamp needs bounds in order.
  const auto point = [count](int i) {
    return static_cast<uint8_t>(std::clamp(i, 0, std::max(count - 1, 0)));
  };
  // XM sustains on a single point, so both ends of the model's sustain range are the same.
  e.sustainStart = e.sustainEnd = point(sustain);
  e.loopStart = point(loopStart);
  e.loopEnd = point(loopEnd);
  return e;
}

}  // namespace

// Patterns and instruments lie one behind another with no table of offsets, so everything hangs on
// at: each block must move it by the sizes the file states, however much of the block was used.
// Samples of all instruments go into one list, with where kept in step.
SongRead readXmSong(std::span<const uint8_t> bytes) {
  ByteReader in(bytes);
  if (!in.tagAt(0, "Extended Module: ") || !in.has(0, 80)) return {{}, "no module"};
  const std::size_t headerBytes = in.u32(60);
  Song song;
  std::vector<SampleBytes> where;
  song.format = Format::Xm;
  song.flags = Song::kInstruments;
  const int songLength = std::min<int>(in.u16(64), 256);
  const int channels = in.u16(68), patternCount = in.u16(70), instrumentCount = in.u16(72);
  if (channels < 1 || channels > 64)
    return {{}, "an XM of " + std::to_string(channels) + " channels"};
  if (in.u16(74) & 1) song.flags |= Song::kLinearSlides;
  song.channels = channels;
  // libopenmpt plays XMs of other trackers than FastTracker 2 (which signs its files with this
  // name, blank-padded) at three quarters of its level.
  if (!in.tagAt(38, "FastTracker v2.00   ")) song.mixVolume = 48;
  // Clamped before the cast, so a tempo of 1000 becomes 255 and a speed of 0 becomes 1.
  song.speed = static_cast<uint8_t>(std::clamp<int>(in.u16(76), 1, 31));
  song.tempo = static_cast<uint8_t>(std::clamp<int>(in.u16(78), 32, 255));
  for (int i = 0; i < songLength; ++i) song.orders.push_back(in.u8(80 + i));
  for (int c = 0; c < channels; ++c) {
    song.channelPan.push_back(128);
    song.channelVolume.push_back(64);
  }
  // The header's size is counted from byte 60, where the size itself stands.
  std::size_t at = 60 + headerBytes;
  for (int p = 0; p < patternCount; ++p) {
    const std::size_t length = in.u32(at);
    const int rows = in.u16(at + 5);
    const std::size_t packed = in.u16(at + 7);
    Pattern pattern;
    // A row count outside 1 .. 256 is read as 64.
    pattern.rows = rows >= 1 && rows <= 256 ? rows : 64;
    pattern.cells.resize(static_cast<std::size_t>(pattern.rows) * channels);
    std::size_t c = at + length, end = c + packed;
    // With no packed bytes the loop does not run and the pattern stays empty at its full size.
    // Cells run across the channels, then down the rows.
    for (std::size_t i = 0; i < pattern.cells.size() && c < end && !in.cut(); ++i) {
      Cell& cell = pattern.cells[i];
      int mask = in.u8(c);
      // With the top bit set, the byte is a mask of the fields that follow: 0x83 brings only note
      // and instrument. Without it the byte is itself the note and all five fields follow, so it
      // must not be stepped over here.
      if (mask & 0x80)
        ++c;
      else
        mask = 0x1F;
      int note = 0, instrument = 0, volume = 0, effect = 0, param = 0;
      if (mask & 1) note = in.u8(c++);
      if (mask & 2) instrument = in.u8(c++);
      if (mask & 4) volume = in.u8(c++);
      if (mask & 8) effect = in.u8(c++);
      if (mask & 16) param = in.u8(c++);
      // Notes are stored from 1 and the model's from 0, so 1 .. 96 become 0 .. 95, the same range
      // that indexes the keymap below.
      if (note >= 1 && note <= 96) cell.note = static_cast<uint8_t>(note - 1);
      if (note == 97) cell.note = kNoteOff;
      cell.instrument = static_cast<uint8_t>(instrument <= instrumentCount ? instrument : 0);
      putVolumeColumn(cell, volume);
      putEffect(cell, effect, param);
    }
    song.patterns.push_back(std::move(pattern));
    // The next pattern starts at the stated end, even if the cells filled up before it.
    at = end;
  }
  for (int i = 0; i < instrumentCount; ++i) {
    const std::size_t h = at;
    const std::size_t size = in.u32(h);
    const int samples = in.u16(h + 27);
    Instrument instrument;
    std::size_t sampleHeaders = h + size;
    std::vector<Sample> own;
    std::vector<uint32_t> lengths;
    if (samples > 0 && samples <= 16) {
      const std::size_t sampleHeaderBytes = in.u32(h + 29);
      // Sample numbers start at 1 and run on through the song, so this must be taken before the
      // instrument's own samples are added: with 5 stored, first is 6 and a keymap entry of 2
      // points to 8.
      const auto first = static_cast<uint8_t>(song.samples.size() + 1);
      for (int n = 0; n < 96; ++n) {
        // A keymap entry past the last sample is held to the last one.
        const int s = std::min<int>(in.u8(h + 33 + n), samples - 1);
        instrument.noteSample[n] = static_cast<uint8_t>(first + s);
        instrument.noteMap[n] = static_cast<uint8_t>(n);
      }
      // The volume points start at 129 and the panning points at 177, 48 bytes apart: room for the
      // 12 points envelopeOf allows.
      instrument.volumeEnvelope = envelopeOf(in, h + 129, in.u8(h + 225), in.u8(h + 227),
                                             in.u8(h + 228), in.u8(h + 229), in.u8(h + 233), false);
      instrument.panEnvelope = envelopeOf(in, h + 177, in.u8(h + 226), in.u8(h + 230),
                                          in.u8(h + 231), in.u8(h + 232), in.u8(h + 234), true);
      // Doubled as an int and capped, so 40000 gives 65535 instead of wrapping.
      instrument.fadeout = static_cast<uint16_t>(std::min(in.u16(h + 239) * 2, 65535));
      // All the sample headers come before all the sample data, hence two passes: this one keeps
      // the headers and byte lengths, the next decodes.
      for (int s = 0; s < samples; ++s) {
        const std::size_t sh = sampleHeaders + s * sampleHeaderBytes;
        Sample sample;
        const int type = in.u8(sh + 14);
        const bool sixteen = (type & 16) != 0;
        const int width = sixteen ? 2 : 1;
        lengths.push_back(in.u32(sh));
        // The file gives loops in bytes, as a start and a length; the model wants frames and an
        // end. In a 16-bit sample, start 1000 and length 400 become 500 and 700.
        sample.loopStart = in.u32(sh + 4) / width;
        sample.loopEnd = sample.loopStart + in.u32(sh + 8) / width;
        sample.volume = std::min<uint8_t>(in.u8(sh + 12), 64);
        sample.finetune = in.s8(sh + 13);
        sample.pan = in.u8(sh + 15);
        sample.relativeNote = in.s8(sh + 16);
        if ((type & 3) == 1) sample.flags = Sample::kLoop;
        if ((type & 3) == 2) sample.flags = Sample::kLoop | Sample::kPingPong;
        if (sixteen) sample.flags |= Sample::k16Bit;
        // Auto-vibrato is stored once for the instrument and copied to each of its samples.
        sample.vibratoType = in.u8(h + 235);
        sample.vibratoSweep = in.u8(h + 236);
        sample.vibratoDepth = in.u8(h + 237);
        sample.vibratoRate = in.u8(h + 238);
        own.push_back(std::move(sample));
      }
      at = sampleHeaders + samples * sampleHeaderBytes;
      for (int s = 0; s < samples; ++s) {
        Sample& sample = own[s];
        const bool sixteen = (sample.flags & Sample::k16Bit) != 0;
        where.push_back({at, {sixteen, true, true}});
        sample.pcm = decodeSamples(in.bytes(at, lengths[s]), lengths[s] / (sixteen ? 2 : 1),
                                   where.back().encoding);
        // Moves by the stated bytes, not the decoded frames, so that the next sample is found in
        // its place.
        at += lengths[s];
        const auto frames = static_cast<uint32_t>(sample.pcm.size());
        // The end is clamped first and the start then held to it, so the start never passes the
        // end. A loop left empty loses its flags.
        sample.loopEnd = std::min(sample.loopEnd, frames);
        sample.loopStart = std::min(sample.loopStart, sample.loopEnd);
        if (sample.loopEnd <= sample.loopStart)
          sample.flags &= ~(Sample::kLoop | Sample::kPingPong);
        song.samples.push_back(std::move(sample));
      }
    } else {
      // An instrument without usable samples is skipped by its header size but still stored below,
      // which keeps the instrument numbers in the patterns right.
      at = h + size;
    }
    song.instruments.push_back(std::move(instrument));
    // Once the reader reports a cut, the rest is given up and what was read so far is returned as
    // the song.
    if (in.cut()) break;
  }
  return {std::move(song), {}, std::move(where)};
}

}  // namespace wf::music
