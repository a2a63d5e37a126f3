#pragma once
// The layout of a four-channel module ("M.K." and its kin): a 1,084-byte header of title, 31
// sample headers, the song's orders and the format tag, then 64-row patterns of four 4-byte
// cells, then the samples. Read by the intro's replayer and by the intro's build, which looks at
// the effects a song's patterns use.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace wf::module {

inline constexpr int kHeaderBytes = 1084;
inline constexpr int kPatternBytes = 64 * 4 * 4;
inline constexpr std::size_t kOrdersAt = 952, kSongLengthAt = 950, kTagAt = 1080;

struct Cell {
  int sample, period, effect, param;
};

// The number of patterns the header's orders name, or 0 for bytes that are no four-channel module
// or end before their patterns do.
inline int patternCount(std::span<const uint8_t> bytes) {
  if (bytes.size() < kHeaderBytes) return 0;
  const std::string_view tag(reinterpret_cast<const char*>(bytes.data()) + kTagAt, 4);
  if (tag != "M.K." && tag != "M!K!" && tag != "4CHN" && tag != "FLT4") return 0;
  const int patterns =
      *std::max_element(bytes.begin() + kOrdersAt, bytes.begin() + kOrdersAt + 128) + 1;
  if (bytes.size() < kHeaderBytes + static_cast<std::size_t>(patterns) * kPatternBytes) return 0;
  return patterns;
}

// Cell `i` (pattern, row, channel) of the patterns.
inline Cell cellAt(std::span<const uint8_t> bytes, std::size_t i) {
  const uint8_t* c = bytes.data() + kHeaderBytes + 4 * i;
  return {(c[0] & 0xF0) | c[2] >> 4, (c[0] & 0x0F) << 8 | c[1], c[2] & 0x0F, c[3]};
}

// Which effects the patterns use, for an intro to carry the replayer's code of those alone: bit e
// (0 .. 15) for effect e, bit 16 + x for the extended effect Ex. An arpeggio of 0 is no effect.
// 0 for bytes that are no four-channel module.
inline uint32_t effectsUsed(std::span<const uint8_t> bytes) {
  uint32_t used = 0;
  const std::size_t cells = static_cast<std::size_t>(patternCount(bytes)) * 64 * 4;
  for (std::size_t i = 0; i < cells; ++i) {
    const Cell cell = cellAt(bytes, i);
    if (cell.effect == 0 && cell.param == 0) continue;
    used |= 1u << cell.effect;
    if (cell.effect == 0xE) used |= 1u << (16 + (cell.param >> 4));
  }
  return used;
}

}  // namespace wf::module
