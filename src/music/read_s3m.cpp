// S3M: Scream Tracker 3. Up to 32 channels, samples with their own middle-C rate, 64-row
// patterns packed by channel, the effects A .. Z.

#include <algorithm>

#include "music/byte_reader.h"
#include "music/sample_data.h"
#include "music/song_readers.h"

namespace wf::music {

// The header's counts place what follows it: the order list at 0x60, the sample pointers, the
// pattern pointers, then the pan table. Samples are read before patterns, and each refusal returns
// an empty song with its reason.
SongRead readS3mSong(std::span<const uint8_t> bytes) {
  ByteReader in(bytes);
  if (!in.tagAt(0x2C, "SCRM") || !in.has(0, 0x60)) return {{}, "no module"};
  const int orderCount = in.u16(0x20), sampleCount = in.u16(0x22), patternCount = in.u16(0x24);
  const bool unsignedSamples = in.u16(0x2A) != 1;
  Song song;
  song.format = Format::S3m;
  song.flags = Song::kAmigaLimits;
  if (in.u16(0x28) == 0x1300 || (in.u16(0x26) & 64)) song.flags |= Song::kFastVolumeSlides;
  // Clamped before it is doubled to the model's 0 .. 128, so that 200 gives 128 and does not wrap
  // in the byte.
  song.globalVolume = static_cast<uint8_t>(std::min(in.u8(0x30), uint8_t{64}) * 2);
  song.speed = in.u8(0x31) ? in.u8(0x31) : 6;
  // A tempo of 32 or less falls back to 125; 33 is the lowest kept.
  song.tempo = in.u8(0x32) >= 33 ? in.u8(0x32) : 125;
  const int master = in.u8(0x33);
  const bool stereo = (master & 0x80) != 0;
  // The top bit is the stereo switch, the other seven the level, raised to at least 16: 0xB0 is
  // stereo at 48, 0x85 stereo at 16.
  song.mixVolume = static_cast<uint8_t>(std::max(master & 0x7F, 16));
  const bool panTable = in.u8(0x35) == 252;
  // The channels that play: settings below 16 (0 .. 7 left, 8 .. 15 right).
  int channelMap[32];
  int channels = 0;
  for (int c = 0; c < 32; ++c) {
    const int setting = in.u8(0x40 + c);
    channelMap[c] = -1;
    // The highest playing channel sets the width, not their number: channels 0 and 5 alone give 6.
    // Gaps keep their column, so a pattern's channel number serves as the index unchanged.
    if (setting < 16) channels = c + 1;
    if (setting >= 16 && setting < 128) {
      // AdLib channels: refused below only if a cell plays on one.
      channelMap[c] = -2;
    }
  }
  if (channels == 0) channels = 1;
  song.channels = channels;
  const std::size_t sampleTable = 0x60 + static_cast<std::size_t>(orderCount);
  const std::size_t patternTable = sampleTable + 2 * static_cast<std::size_t>(sampleCount);
  const std::size_t panAt = patternTable + 2 * static_cast<std::size_t>(patternCount);
  for (int c = 0; c < channels; ++c) {
    const int setting = in.u8(0x40 + c);
    int pan = (setting & 0x7F) < 8 ? 0x30 : 0xC0;  // Scream Tracker's own left and right
    // Bit 0x20 marks an entry as set; its low digit is spread over 0 .. 256, so 8 gives 136 and 15
    // gives 256, which no longer fits a byte.
    if (panTable && (in.u8(panAt + c) & 0x20)) pan = (in.u8(panAt + c) & 15) * 256 / 15;
    if (!stereo) pan = 128;
    song.channelPan.push_back(static_cast<int16_t>(pan));
    // A channel inside the width that does not play is kept, but silent.
    song.channelVolume.push_back(setting < 16 ? 64 : 0);
  }
  for (int i = 0; i < orderCount; ++i) {
    const uint8_t order = in.u8(0x60 + i);
    // 255 ends the list early, yet the tables behind it are still found by the full orderCount.
    if (order == 255) break;
    song.orders.push_back(order);
  }
  std::vector<SampleBytes> where;
  for (int s = 0; s < sampleCount; ++s) {
    // Pointers count units of 16 bytes: 0x0123 is offset 0x1230.
    const std::size_t h = in.u16(sampleTable + 2 * s) * 16u;
    Sample sample;
    // Added for empty slots too, so that where and song.samples share their index. The reference
    // holds only until the next emplace_back.
    SampleBytes& place = where.emplace_back();
    const int type = in.u8(h);
    if (type >= 2) return {{}, "S3M AdLib instruments (the intro plays sampled sound only)"};
    if (type == 1 && in.tagAt(h + 0x4C, "SCRS")) {
      // A 24-bit pointer with its high byte stored first: 0x01 and 0x0002 make 0x10002, times 16
      // is 0x100020.
      const std::size_t dataAt = (in.u8(h + 0x0D) << 16 | in.u16(h + 0x0E)) * 16u;
      const uint32_t length = in.u32(h + 0x10);
      const int flags = in.u8(h + 0x1F);
      if (flags & 2) return {{}, "S3M stereo samples"};
      if (in.u8(h + 0x1E) != 0) return {{}, "S3M packed samples"};
      const bool sixteen = (flags & 4) != 0;
      place = {dataAt, {sixteen, !unsignedSamples, false}};
      sample.pcm =
          decodeSamples(in.bytes(dataAt, length * (sixteen ? 2u : 1u)), length, place.encoding);
      const auto frames = static_cast<uint32_t>(sample.pcm.size());
      sample.volume = std::min<uint8_t>(in.u8(h + 0x1C), 64);
      sample.c5speed = in.u32(h + 0x20) ? in.u32(h + 0x20) : 8363;
      // The loop is held to the frames really decoded, and one shorter than two frames is dropped.
      // The loop flag is assigned, so the 16-bit flag must be added after it.
      sample.loopStart = std::min(in.u32(h + 0x14), frames);
      sample.loopEnd = std::min(in.u32(h + 0x18), frames);
      if ((flags & 1) && sample.loopEnd > sample.loopStart + 1) sample.flags = Sample::kLoop;
      if (sixteen) sample.flags |= Sample::k16Bit;
    }
    song.samples.push_back(std::move(sample));
  }
  for (int p = 0; p < patternCount; ++p) {
    Pattern pattern;
    pattern.cells.resize(64 * static_cast<std::size_t>(channels));
    // A zero pointer is an empty pattern, still stored so that the order numbers stay right.
    std::size_t at = in.u16(patternTable + 2 * p) * 16u;
    if (at != 0) {
      // The packed length counts its own two bytes, so the end is taken before stepping over them.
      const std::size_t end = at + in.u16(at);
      at += 2;
      for (int row = 0; row < 64 && at < end && !in.cut();) {
        const int what = in.u8(at++);
        if (what == 0) {
          ++row;
          continue;
        }
        // The low five bits are the channel, the upper three say what follows: 0xA3 is channel 3
        // with note, instrument and effect, four more bytes. Cells beyond the width go to ignored,
        // as their bytes must still be consumed.
        const int c = what & 31;
        Cell ignored;
        Cell& cell = c < channels ? pattern.cells[row * channels + c] : ignored;
        if (what & 32) {
          const int note = in.u8(at), instrument = in.u8(at + 1);
          at += 2;
          if (note == 254)
            cell.note = kNoteCut;
          else if (note < 0xA0 && (note & 15) < 12)
            cell.note = static_cast<uint8_t>((note >> 4) * 12 + (note & 15) + 12);
          cell.instrument = static_cast<uint8_t>(instrument <= sampleCount ? instrument : 0);
          if (c < 32 && channelMap[c] == -2 && note < 254) {
            return {{}, "S3M AdLib channels (the intro plays sampled sound only)"};
          }
        }
        if (what & 64) {
          cell.volumeCommand = kVolumeSet;
          cell.volume = std::min<uint8_t>(in.u8(at++), 64);
        }
        if (what & 128) {
          const int effect = in.u8(at), param = in.u8(at + 1);
          at += 2;
          // The file's numbers 1 .. 26 serve directly as the model's effect codes; others are
          // dropped after their two bytes are passed.
          if (effect >= 1 && effect <= 26) {
            cell.effect = static_cast<uint8_t>(effect);
            cell.param = static_cast<uint8_t>(param);
            // Scream Tracker writes the row of a break in decimal digits.
            if (effect == kBreak)
              cell.param = static_cast<uint8_t>((param >> 4) * 10 + (param & 15));
            // Its global volume runs to 64, the model's to 128.
            if (effect == kGlobalVolume) cell.param = static_cast<uint8_t>(std::min(param, 64) * 2);
          }
        }
      }
    }
    song.patterns.push_back(std::move(pattern));
  }
  return {std::move(song), {}, std::move(where)};
}

}  // namespace wf::music
