// MOD: the Amiga's four-channel format and its kin. 31 samples behind a tag at byte 1,080 that
// names the channels ("M.K.", "M!K!", "FLT4", "4CHN", "xCHN", "xxCH", "FLT8", "OCTA", "CD81"), or,
// without a tag, the 15 samples of the first Soundtracker.

#include <algorithm>
#include <cctype>
#include <cmath>

#include "music/byte_reader.h"
#include "music/sample_data.h"
#include "music/song_readers.h"

namespace wf::music {

namespace {

// The channels a tag names; 0 for no tag.
int channelsOfTag(ByteReader& in) {
  if (!in.has(1080, 4)) return 0;
  char t[4];
  for (int i = 0; i < 4; ++i) t[i] = static_cast<char>(in.u8(1080 + i));
  const std::string_view tag(t, 4);
  if (tag == "M.K." || tag == "M!K!" || tag == "FLT4" || tag == "4CHN" || tag == "M&K!" ||
      tag == "N.T.") {
    return 4;
  }
  if (tag == "FLT8" || tag == "OCTA" || tag == "CD81") return 8;
  const auto digit = [](char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; };
  if (digit(t[0]) && tag.substr(1) == "CHN") return t[0] - '0';
  if (digit(t[0]) && digit(t[1]) && (tag.substr(2) == "CH" || tag.substr(2) == "CN")) {
    return (t[0] - '0') * 10 + (t[1] - '0');
  }
  if (tag.substr(0, 3) == "TDZ" && digit(t[3])) return t[3] - '0';
  return 0;
}

// The note of an Amiga period: C-4 (48, the sample's own rate) is period 428.
uint8_t noteOfPeriod(int period) {
  if (period <= 0) return kNoNote;
  const int note = 48 + static_cast<int>(std::lround(12.0 * std::log2(428.0 / period)));
  return static_cast<uint8_t>(std::clamp(note, 0, 119));
}

// The MOD effect of a cell in the model's terms. Cxx, the volume, goes to the volume column.
void putEffect(Cell& cell, int effect, int param) {
  static constexpr uint8_t kEffects[16] = {
      kArpeggio,      kModPortaUp, kModPortaDown, kTonePorta, kVibrato,        kTonePortaVolume,
      kVibratoVolume, kTremolo,    kPanning,      kOffset,    kModVolumeSlide, kJump,
      kEffectNone,    kBreak,      kExtended,     kSpeed};
  if (effect == 0 && param == 0) return;
  if (effect == 0xC) {
    cell.volumeCommand = kVolumeSet;
    cell.volume = static_cast<uint8_t>(std::min(param, 64));
    return;
  }
  cell.effect = kEffects[effect];
  cell.param = static_cast<uint8_t>(param);
  if (effect == 0xD) cell.param = static_cast<uint8_t>((param >> 4) * 10 + (param & 15));
  if (effect == 0xF && param >= 32) cell.effect = kTempo;
  if (effect == 0xF && param == 0) cell.effect = kEffectNone;
}

}  // namespace

SongRead readModSong(std::span<const uint8_t> bytes) {
  ByteReader in(bytes);
  int channels = channelsOfTag(in);
  const bool soundtracker = channels == 0;
  const int sampleCount = soundtracker ? 15 : 31;
  if (soundtracker) channels = 4;
  if (channels < 1 || channels > 32)
    return {{}, "a MOD of " + std::to_string(channels) + " channels"};
  const std::size_t songAt = 20 + 30 * static_cast<std::size_t>(sampleCount);
  const std::size_t headerBytes = songAt + 130 + (soundtracker ? 0 : 4);
  if (!in.has(0, headerBytes)) return {{}, "no module"};
  Song song;
  song.format = Format::Mod;
  song.flags = Song::kAmigaLimits;
  song.channels = channels;
  const int songLength = in.u8(songAt);
  if (songLength < 1 || songLength > 128) return {{}, "no module"};
  int patterns = 0;
  for (int i = 0; i < 128; ++i) patterns = std::max(patterns, in.u8(songAt + 2 + i) + 1);
  for (int i = 0; i < songLength; ++i) song.orders.push_back(in.u8(songAt + 2 + i));
  // A Soundtracker file has no tag: the rest must look like one before it is taken for one.
  if (soundtracker) {
    if (patterns > 64) return {{}, "no module"};
    for (int s = 0; s < sampleCount; ++s) {
      if (in.u8(20 + 30 * s + 25) > 64 || in.u8(20 + 30 * s + 24) != 0) return {{}, "no module"};
    }
  }
  const std::size_t patternBytes = 64 * 4 * static_cast<std::size_t>(channels);
  std::size_t at = headerBytes;
  if (!in.has(at, patternBytes * patterns)) return {{}, "a MOD cut short in its patterns"};
  for (int p = 0; p < patterns; ++p) {
    Pattern pattern;
    pattern.cells.resize(64 * static_cast<std::size_t>(channels));
    for (Cell& cell : pattern.cells) {
      const int c0 = in.u8(at), c1 = in.u8(at + 1), c2 = in.u8(at + 2), c3 = in.u8(at + 3);
      at += 4;
      cell.instrument = static_cast<uint8_t>((c0 & 0xF0) | c2 >> 4);
      if (cell.instrument > sampleCount) cell.instrument = 0;
      cell.note = noteOfPeriod((c0 & 0x0F) << 8 | c1);
      putEffect(cell, c2 & 0x0F, c3);
    }
    song.patterns.push_back(std::move(pattern));
  }
  std::vector<SampleBytes> where;
  for (int s = 0; s < sampleCount; ++s) {
    const std::size_t h = 20 + 30 * static_cast<std::size_t>(s);
    Sample sample;
    const uint32_t length = in.u16be(h + 22) * 2u;
    sample.finetune = static_cast<int8_t>(((in.u8(h + 24) & 15) ^ 8) - 8) * 16;
    sample.volume = std::min<uint8_t>(in.u8(h + 25), 64);
    // The first Soundtracker counts the loop's start in bytes, the rest in words.
    uint32_t loopStart = in.u16be(h + 26) * (soundtracker ? 1u : 2u);
    const uint32_t loopLength = in.u16be(h + 28) * 2u;
    sample.pcm = decodeSamples(in.bytes(at, length), length, {});
    where.push_back({at, {}});
    at += length;
    const auto frames = static_cast<uint32_t>(sample.pcm.size());
    loopStart = std::min(loopStart, frames);
    if (loopLength > 2) {
      sample.flags = Sample::kLoop;
      sample.loopStart = loopStart;
      sample.loopEnd = std::min(loopStart + loopLength, frames);
      if (sample.loopEnd <= sample.loopStart) sample.flags = 0;
    }
    song.samples.push_back(std::move(sample));
  }
  // The Amiga's left and right (1 and 4 left, 2 and 3 right), brought in towards the middle as
  // libopenmpt plays them: a quarter of each side is heard on the other.
  for (int c = 0; c < channels; ++c) {
    song.channelPan.push_back((c & 3) == 1 || (c & 3) == 2 ? 192 : 64);
    song.channelVolume.push_back(64);
  }
  return {std::move(song), {}, std::move(where)};
}

}  // namespace wf::music
