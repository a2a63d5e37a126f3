#pragma once
// Sample data as module files store it, turned into 16-bit PCM: 8- or 16-bit, signed or unsigned,
// plain or delta-coded (XM), or compressed as IT 2.14 and 2.15 compress it.

#include <cstdint>
#include <span>
#include <vector>

namespace wf::music {

struct SampleEncoding {
  bool sixteenBit = false;
  bool isSigned = true;
  bool delta = false;
};

// `frames` values from `bytes` (fewer where the bytes end).
std::vector<int16_t> decodeSamples(std::span<const uint8_t> bytes, std::size_t frames,
                                   SampleEncoding encoding);

// The file's bytes of `pcm` (8-bit samples from the high byte of each value): what
// decodeSamples reads back.
std::vector<uint8_t> encodeSamples(std::span<const int16_t> pcm, SampleEncoding encoding);

// IT's compressed samples: blocks of a 16-bit length and a bit stream of deltas of changing
// width; `it215`: the second-order deltas of IT 2.15. Fewer frames where the bytes end.
std::vector<int16_t> decompressItSamples(std::span<const uint8_t> bytes, std::size_t frames,
                                         bool sixteenBit, bool it215);

}  // namespace wf::music
