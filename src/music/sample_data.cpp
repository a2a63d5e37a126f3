/*
 * Turns the sample bytes of module files into 16-bit PCM and back. decodeSamples and encodeSamples
 * mirror each other: writing applies the sign offset and then the delta, reading sums the deltas
 * and then takes the offset off. decompressItSamples handles the packed form, cutting its input
 * into blocks and pulling values of changing width out of each through a BitReader. In all three
 * an 8-bit sample sits in the high byte of its 16-bit value.
 */
#include "music/sample_data.h"

namespace wf::music {

std::vector<int16_t> decodeSamples(std::span<const uint8_t> bytes, std::size_t frames,
                                   SampleEncoding encoding) {
  const std::size_t width = encoding.sixteenBit ? 2 : 1;
  // The division drops an odd last byte of 16-bit data: 7 bytes hold 3 frames.
  if (frames > bytes.size() / width) frames = bytes.size() / width;
  std::vector<int16_t> pcm(frames);
  int previous = 0;
  for (std::size_t i = 0; i < frames; ++i) {
    int v = encoding.sixteenBit ? bytes[2 * i] | bytes[2 * i + 1] << 8 : bytes[i];
    if (encoding.delta) v = previous += v;
    if (encoding.sixteenBit) {
      v = encoding.isSigned ? static_cast<int16_t>(v) : (v & 0xFFFF) - 32768;
    } else {
      // Unsigned silence is 128: byte 128 gives 0, byte 0 gives -32768 and byte 255 gives 32512.
      v = (encoding.isSigned ? static_cast<int8_t>(v) : (v & 0xFF) - 128) * 256;
    }
    pcm[i] = static_cast<int16_t>(v);
  }
  return pcm;
}

std::vector<uint8_t> encodeSamples(std::span<const int16_t> pcm, SampleEncoding encoding) {
  std::vector<uint8_t> bytes;
  bytes.reserve(pcm.size() * (encoding.sixteenBit ? 2 : 1));
  int previous = 0;
  for (const int16_t sample : pcm) {
    int v = encoding.sixteenBit ? sample : sample >> 8;
    if (!encoding.isSigned) v += encoding.sixteenBit ? 32768 : 128;
    if (encoding.delta) {
      // Only the low bits of a difference are stored, and reading wraps back: signed 8-bit 100
      // then -100 differ by -200, stored as 56, and 100 + 56 = 156 reads as -100.
      const int d = v - previous;
      previous = v;
      v = d;
    }
    bytes.push_back(static_cast<uint8_t>(v & 0xFF));
    if (encoding.sixteenBit) bytes.push_back(static_cast<uint8_t>(v >> 8 & 0xFF));
  }
  return bytes;
}

namespace {

// Takes bits lowest first and across byte borders: read(3) on a byte of 0x05 gives 5. Where the
// bytes end, read returns the bits it has so far with zeros above them.
class BitReader {
 public:
  explicit BitReader(std::span<const uint8_t> bytes) : bytes_(bytes) {}
  bool ended() const { return at_ >= bytes_.size(); }
  uint32_t read(int bits) {
    uint32_t v = 0;
    for (int i = 0; i < bits; ++i) {
      if (at_ >= bytes_.size()) return v;
      v |= static_cast<uint32_t>(bytes_[at_] >> bit_ & 1) << i;
      if (++bit_ == 8) {
        bit_ = 0;
        ++at_;
      }
    }
    return v;
  }

 private:
  std::span<const uint8_t> bytes_;
  std::size_t at_ = 0;
  int bit_ = 0;
};

}  // namespace

std::vector<int16_t> decompressItSamples(std::span<const uint8_t> bytes, std::size_t frames,
                                         bool sixteenBit, bool it215) {
  // The widths of the two kinds: values of 8 bits change width in 3 bits and at 9 bits; values
  // of 16 bits in 4 bits and at 17.
  const int fullWidth = sixteenBit ? 17 : 9, valueBits = fullWidth - 1;
  const int widthBits = sixteenBit ? 4 : 3, borderRange = sixteenBit ? 16 : 8;
  const std::size_t blockFrames = sixteenBit ? 0x4000 : 0x8000;
  std::vector<int16_t> pcm;
  pcm.reserve(frames);
  std::size_t at = 0;
  while (pcm.size() < frames && at + 2 <= bytes.size()) {
    const std::size_t blockBytes = bytes[at] | bytes[at + 1] << 8;
    at += 2;
    // A block that claims more bytes than are left is dropped whole; the frames before it are
    // kept.
    if (blockBytes > bytes.size() - at) break;
    BitReader bits(bytes.subspan(at, blockBytes));
    at += blockBytes;
    int width = fullWidth;
    // The width and both sums start afresh in every block.
    int32_t d1 = 0, d2 = 0;
    std::size_t left = std::min(blockFrames, frames - pcm.size());
    while (left > 0 && !bits.ended()) {
      uint32_t v = bits.read(width);
      if (width < 7) {
        // Below 7 bits the lowest negative value announces a new width. The width in use is left
        // out of the numbering, so at width 5 a w of 5 means 6.
        if (v == 1u << (width - 1)) {
          const int w = static_cast<int>(bits.read(widthBits)) + 1;
          width = w < width ? w : w + 1;
          continue;
        }
      } else if (width < fullWidth) {
        // From 7 bits up, a run of values around the middle names the new width. For 8-bit samples
        // at width 8 the border is 127 - 4 = 123, so 124 .. 131 give w = 1 .. 8, where 8 means 9.
        const uint32_t border = ((sixteenBit ? 0xFFFFu : 0xFFu) >> (fullWidth - width)) -
                                static_cast<uint32_t>(borderRange / 2);
        if (v > border && v <= border + static_cast<uint32_t>(borderRange)) {
          const int w = static_cast<int>(v - border);
          width = w < width ? w : w + 1;
          continue;
        }
      } else if (width == fullWidth) {
        // The top bit marks a width change: for 8-bit samples, 0x104 sets width 5.
        if (v & (1u << valueBits)) {
          width = static_cast<int>((v + 1) & 0xFF);
          if (width < 1 || width > fullWidth) return pcm;  // a damaged stream
          continue;
        }
      } else {
        return pcm;
      }
      int32_t value = static_cast<int32_t>(v);
      // Extends the sign from the current width: at width 3, binary 110 becomes -2.
      if (width < valueBits) {
        const int shift = 32 - width;
        value = static_cast<int32_t>(static_cast<uint32_t>(value) << shift) >> shift;
      } else {
        value = sixteenBit ? static_cast<int16_t>(value) : static_cast<int8_t>(value);
      }
      d1 += value;
      d2 += d1;
      const int32_t out = it215 ? d2 : d1;
      pcm.push_back(sixteenBit ? static_cast<int16_t>(out)
                               : static_cast<int16_t>(static_cast<int8_t>(out) * 256));
      --left;
    }
  }
  return pcm;
}

}  // namespace wf::music
