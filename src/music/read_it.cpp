// IT: Impulse Tracker. Samples or instruments (keymaps, new-note actions and duplicate checks,
// volume, panning and pitch or filter envelopes, resonant filters), 8- and 16-bit samples, plain
// or compressed (IT 2.14 and 2.15), sustain loops, patterns packed with the last values kept.

#include <algorithm>

#include "music/byte_reader.h"
#include "music/sample_data.h"
#include "music/song_readers.h"

namespace wf::music {

namespace {

// The byte's range gives the command and its place in the range the value: 70 is kVolumeFineUp by
// 5. Bytes of no range (125 to 127, and 213 up) leave the cell as it was, so the caller clears the
// command first.
void putVolumeColumn(Cell& cell, int v) {
  // The tone portamento's ten values are looked up, not counted: 196 is the fourth and gives 8.
  static constexpr uint8_t kTonePortaSteps[10] = {0, 1, 4, 8, 16, 32, 64, 96, 128, 255};
  const auto put = [&](VolumeCommand command, int value) {
    cell.volumeCommand = command;
    cell.volume = static_cast<uint8_t>(value);
  };
  if (v <= 64)
    put(kVolumeSet, v);
  else if (v <= 74)
    put(kVolumeFineUp, v - 65);
  else if (v <= 84)
    put(kVolumeFineDown, v - 75);
  else if (v <= 94)
    put(kVolumeSlideUp, v - 85);
  else if (v <= 104)
    put(kVolumeSlideDown, v - 95);
  else if (v <= 114)
    put(kVolumePortaDown, v - 105);
  else if (v <= 124)
    put(kVolumePortaUp, v - 115);
  else if (v >= 128 && v <= 192)
    put(kVolumePan, (v - 128) * 4);
  else if (v >= 193 && v <= 202)
    put(kVolumeTonePorta, kTonePortaSteps[v - 193]);
  else if (v >= 203 && v <= 212)
    put(kVolumeVibratoDepth, v - 203);
}

Envelope envelopeAt(ByteReader& in, std::size_t at, bool volume) {
  Envelope e;
  const int flags = in.u8(at);
  const int count = std::min<int>(in.u8(at + 1), 25);
  // Six bytes of head come first, then three for each point: its value and a 16-bit tick. Point 2
  // has its value at 12 and its tick at 13.
  for (int i = 0; i < count; ++i) {
    const int value = in.s8(at + 6 + 3 * i);
    e.points.push_back(
        {in.u16(at + 7 + 3 * i),
         static_cast<int8_t>(volume ? std::clamp(value, 0, 64) : std::clamp(value, -32, 32))});
  }
  const auto point = [count](int i) {
    return static_cast<uint8_t>(std::clamp(i, 0, std::max(count - 1, 0)));
  };
  // Without points the clamped indexes below are 0, which names no point, so such an envelope is
  // never switched on.
  if ((flags & 1) && count > 0) e.flags |= Envelope::kOn;
  if (flags & 2) e.flags |= Envelope::kLoop;
  if (flags & 4) e.flags |= Envelope::kSustain;
  if (flags & 128) e.flags |= Envelope::kFilter;
  e.loopStart = point(in.u8(at + 2));
  e.loopEnd = point(in.u8(at + 3));
  e.sustainStart = point(in.u8(at + 4));
  e.sustainEnd = point(in.u8(at + 5));
  return e;
}

}  // namespace

// Reads the header, then the orders, patterns, instruments and samples, the last three through
// tables of file offsets. A refused file gives an empty song and the reason; otherwise the reason
// is empty and the places of the samples' bytes come along, one entry for each sample.
SongRead readItSong(std::span<const uint8_t> bytes) {
  ByteReader in(bytes);
  if (!in.tagAt(0, "IMPM") || !in.has(0, 0xC0)) return {{}, "no module"};
  const int orderCount = in.u16(0x20), instrumentCount = in.u16(0x22);
  const int sampleCount = in.u16(0x24), patternCount = in.u16(0x26);
  const int compatible = in.u16(0x2A), flags = in.u16(0x2C);
  Song song;
  song.format = Format::It;
  if (flags & 4) song.flags |= Song::kInstruments;
  if (flags & 8) song.flags |= Song::kLinearSlides;
  if (flags & 16) song.flags |= Song::kOldEffects;
  if (flags & 32) song.flags |= Song::kCompatibleGxx;
  song.globalVolume = std::min<uint8_t>(in.u8(0x30), 128);
  song.mixVolume = std::min<uint8_t>(in.u8(0x31), 128);
  // ModPlug Tracker's own ITs (it writes 2.17, compatible with 2.00, and nothing where Impulse
  // Tracker keeps its edit history): libopenmpt plays them at two thirds of that level.
  if (in.u16(0x28) == 0x217 && compatible == 0x200 && in.u32(0x3C) == 0) {
    song.mixVolume = static_cast<uint8_t>(song.mixVolume * 2 / 3);
  }
  song.speed = in.u8(0x32) ? in.u8(0x32) : 6;
  // A tick lasts 2.5 / tempo seconds, so a tempo of 0 must not get through; values below 32 become
  // 125.
  song.tempo = in.u8(0x33) >= 32 ? in.u8(0x33) : 125;
  song.separation = std::min<uint8_t>(in.u8(0x34), 128);
  const bool stereo = (flags & 1) != 0;
  // Only songs that play by instruments need them, so an old file that uses samples alone is still
  // read.
  if ((song.flags & Song::kInstruments) && compatible < 0x200) {
    return {{}, "IT instruments of the old format (Impulse Tracker before 2.00)"};
  }
  const std::size_t instrumentTable = 0xC0 + static_cast<std::size_t>(orderCount);
  const std::size_t sampleTable = instrumentTable + 4 * static_cast<std::size_t>(instrumentCount);
  const std::size_t patternTable = sampleTable + 4 * static_cast<std::size_t>(sampleCount);
  for (int i = 0; i < orderCount; ++i) {
    const uint8_t order = in.u8(0xC0 + i);
    // Orders behind the end mark are dropped, but they still take up room in the file: the tables'
    // places above therefore count from orderCount, not from the list's length.
    if (order == Song::kEndOrder) break;
    song.orders.push_back(order);
  }
  // Patterns first: their channels make the song's.
  int channels = 1;
  // Cells are kept as a list for now, since the width of a row is known only when every pattern
  // has been read.
  std::vector<std::vector<std::pair<int, Cell>>> rowsOf(patternCount);
  std::vector<int> patternRows(patternCount, 64);
  for (int p = 0; p < patternCount; ++p) {
    std::size_t at = in.u32(patternTable + 4 * p);
    // An offset of 0 stands for an empty pattern, which keeps its 64 rows.
    if (at == 0) continue;
    const std::size_t length = in.u16(at);
    patternRows[p] = std::clamp<int>(in.u16(at + 2), 1, 200);
    at += 8;
    const std::size_t end = at + length;
    // The remembered masks and values start afresh in each pattern.
    uint8_t lastMask[64] = {};
    Cell last[64];
    std::vector<std::pair<int, Cell>>& cells = rowsOf[p];
    // Ends at the last row, the packed length or the end of the file, whichever comes first; rows
    // not reached stay empty.
    for (int row = 0; row < patternRows[p] && at < end && !in.cut();) {
      const int what = in.u8(at++);
      if (what == 0) {
        ++row;
        continue;
      }
      // The low bits are the channel counted from 1, and the top bit says that a new mask follows:
      // 0x83 is channel 2 counted from 0, with a mask. Without that bit the channel's last mask
      // holds again.
      const int c = (what - 1) & 63;
      if (what & 128) lastMask[c] = in.u8(at++);
      const int mask = lastMask[c];
      Cell cell;
      // The mask's low four bits each bring new bytes, which must be read in this order: note,
      // instrument, volume, effect. They go into `last`, and the cell is filled from there, so
      // that the high four bits can repeat a value without any bytes.
      if (mask & 1) {
        const int note = in.u8(at++);
        last[c].note = note < 120    ? static_cast<uint8_t>(note)
                       : note == 255 ? kNoteOff
                       : note == 254 ? kNoteCut
                                     : kNoteFade;
      }
      if (mask & 2) last[c].instrument = in.u8(at++);
      if (mask & 4) {
        // A byte that means nothing must not leave the previous command standing.
        last[c].volumeCommand = kVolumeNone;
        putVolumeColumn(last[c], in.u8(at++));
      }
      if (mask & 8) {
        const int effect = in.u8(at), param = in.u8(at + 1);
        at += 2;
        last[c].effect = static_cast<uint8_t>(effect <= 26 ? effect : 0);
        last[c].param = static_cast<uint8_t>(param);
      }
      if (mask & (1 | 16)) cell.note = last[c].note;
      if (mask & (2 | 32)) cell.instrument = last[c].instrument;
      if (mask & (4 | 64)) {
        cell.volumeCommand = last[c].volumeCommand;
        cell.volume = last[c].volume;
      }
      if (mask & (8 | 128)) {
        cell.effect = last[c].effect;
        cell.param = last[c].param;
      }
      channels = std::max(channels, c + 1);
      cells.push_back({row * 64 + c, cell});
    }
  }
  song.channels = channels;
  for (int c = 0; c < channels; ++c) {
    // Panning 0 to 64 becomes 0 to 256, with 32 at the middle, 128; the value 100 means surround.
    // A song that is not stereo has every channel in the middle.
    const int pan = in.u8(0x40 + c), volume = in.u8(0x80 + c);
    song.channelPan.push_back(!stereo ? 128
                              : (pan & 127) == 100
                                  ? Song::kSurround
                                  : static_cast<int16_t>(std::min(pan & 127, 64) * 4));
    // A channel switched off plays nothing.
    song.channelVolume.push_back(pan & 128 ? 0 : std::min<uint8_t>(volume, 64));
  }
  for (int p = 0; p < patternCount; ++p) {
    Pattern pattern;
    pattern.rows = patternRows[p];
    pattern.cells.resize(static_cast<std::size_t>(pattern.rows) * channels);
    for (const auto& [where, cell] : rowsOf[p]) {
      // Undoes the packing above: 197 is row 3, channel 5, and with 8 channels goes to cell 29. If
      // a row names a channel twice, the later cell stays.
      pattern.cells[static_cast<std::size_t>(where / 64) * channels + where % 64] = cell;
    }
    song.patterns.push_back(std::move(pattern));
  }
  for (int i = 0; i < instrumentCount && (song.flags & Song::kInstruments); ++i) {
    const std::size_t h = in.u32(instrumentTable + 4 * i);
    Instrument instrument;
    if (in.tagAt(h, "IMPI")) {
      instrument.newNoteAction = std::min<uint8_t>(in.u8(h + 0x11), 3);
      instrument.duplicateCheck = std::min<uint8_t>(in.u8(h + 0x12), 3);
      instrument.duplicateAction = std::min<uint8_t>(in.u8(h + 0x13), 2);
      // Capped to fit 16 bits: 1024 would give 65536.
      instrument.fadeout = static_cast<uint16_t>(std::min(in.u16(h + 0x14) * 64, 65535));
      instrument.pitchPanSeparation = in.s8(h + 0x16);
      instrument.pitchPanCenter = std::min<uint8_t>(in.u8(h + 0x17), 119);
      instrument.globalVolume = std::min<uint8_t>(in.u8(h + 0x18), 128);
      const int pan = in.u8(h + 0x19);
      if (!(pan & 128)) instrument.pan = static_cast<int16_t>(std::min(pan, 64) * 4);
      instrument.filterCutoff = in.u8(h + 0x3A);
      instrument.filterResonance = in.u8(h + 0x3B);
      for (int n = 0; n < 120; ++n) {
        instrument.noteMap[n] = std::min<uint8_t>(in.u8(h + 0x40 + 2 * n), 119);
        // Sample numbers count from 1, so sampleCount itself is valid; a number beyond it becomes
        // 0, no sample.
        const int s = in.u8(h + 0x41 + 2 * n);
        instrument.noteSample[n] = static_cast<uint8_t>(s <= sampleCount ? s : 0);
      }
      // The envelopes lie 82 bytes apart: 6 of head, 25 points of 3 bytes, and one more.
      instrument.volumeEnvelope = envelopeAt(in, h + 0x130, true);
      instrument.panEnvelope = envelopeAt(in, h + 0x182, false);
      instrument.pitchEnvelope = envelopeAt(in, h + 0x1D4, false);
    }
    // Added even when its tag is missing, so that the numbers in the cells still find their
    // instruments.
    song.instruments.push_back(std::move(instrument));
  }
  std::vector<SampleBytes> where;
  for (int s = 0; s < sampleCount; ++s) {
    const std::size_t h = in.u32(sampleTable + 4 * s);
    Sample sample;
    // This reference holds because `where` does not grow again until the next sample.
    SampleBytes& place = where.emplace_back();
    if (in.tagAt(h, "IMPS")) {
      const int sampleFlags = in.u8(h + 0x12), convert = in.u8(h + 0x2E);
      const bool sixteen = (sampleFlags & 2) != 0;
      if ((sampleFlags & 1) && (sampleFlags & 4)) return {{}, "IT stereo samples"};
      sample.globalVolume = std::min<uint8_t>(in.u8(h + 0x11), 64);
      sample.volume = std::min<uint8_t>(in.u8(h + 0x13), 64);
      const int pan = in.u8(h + 0x2F);
      if (pan & 128) sample.pan = static_cast<int16_t>(std::min(pan & 127, 64) * 4);
      // The cap bounds what a broken header can ask for, and keeps the size in bytes, twice this
      // for 16 bits, within 32 bits.
      const uint32_t length = std::min<uint32_t>(in.u32(h + 0x30), 1u << 26);
      sample.c5speed = std::max<uint32_t>(in.u32(h + 0x3C), 1);
      const std::size_t dataAt = in.u32(h + 0x48);
      if (sampleFlags & 1) {
        place = {dataAt, {sixteen, (convert & 1) != 0, false}, (sampleFlags & 8) != 0};
        if (place.compressed) {
          // The packed size is not known beforehand, so all bytes up to the file's end are handed
          // over. Asking for that many marks the reader cut when dataAt is above 0, which would
          // stop the pattern loop: the patterns have to be read before the samples.
          sample.pcm =
              decompressItSamples(in.bytes(dataAt, in.size()), length, sixteen, (convert & 4) != 0);
        } else {
          sample.pcm =
              decodeSamples(in.bytes(dataAt, length * (sixteen ? 2u : 1u)), length, place.encoding);
        }
      }
      // Loops are held to the frames really decoded, not to the header's length. With 400 frames,
      // a loop of 500 to 1000 shrinks to 400 and 400, which is empty, so the sample plays without
      // it and without its ping-pong flag.
      const auto frames = static_cast<uint32_t>(sample.pcm.size());
      sample.loopStart = std::min(in.u32(h + 0x34), frames);
      sample.loopEnd = std::min(in.u32(h + 0x38), frames);
      sample.sustainStart = std::min(in.u32(h + 0x40), frames);
      sample.sustainEnd = std::min(in.u32(h + 0x44), frames);
      if ((sampleFlags & 16) && sample.loopEnd > sample.loopStart) sample.flags |= Sample::kLoop;
      if ((sampleFlags & 64) && (sample.flags & Sample::kLoop)) sample.flags |= Sample::kPingPong;
      if ((sampleFlags & 32) && sample.sustainEnd > sample.sustainStart)
        sample.flags |= Sample::kSustain;
      if ((sampleFlags & 128) && (sample.flags & Sample::kSustain))
        sample.flags |= Sample::kSustainPingPong;
      if (sixteen) sample.flags |= Sample::k16Bit;
      sample.vibratoRate = in.u8(h + 0x4C);
      sample.vibratoDepth = in.u8(h + 0x4D);
      sample.vibratoSweep = in.u8(h + 0x4E);
      sample.vibratoType = in.u8(h + 0x4F);
    }
    song.samples.push_back(std::move(sample));
  }
  return {std::move(song), {}, std::move(where)};
}

}  // namespace wf::music
