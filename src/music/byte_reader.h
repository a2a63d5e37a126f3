#pragma once
// Little- and big-endian numbers read from a module's bytes, with every read checked against
// their end: a read past it gives 0 and marks the reader, so a cut file is found once, after.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace wf::music {

class ByteReader {
 public:
  explicit ByteReader(std::span<const uint8_t> bytes) : bytes_(bytes) {}

  std::size_t size() const { return bytes_.size(); }
  bool cut() const { return cut_; }
  bool has(std::size_t at, std::size_t count) const {
    return at <= bytes_.size() && count <= bytes_.size() - at;
  }
  uint8_t u8(std::size_t at) {
    if (!has(at, 1)) return fail();
    return bytes_[at];
  }
  int8_t s8(std::size_t at) { return static_cast<int8_t>(u8(at)); }
  uint16_t u16(std::size_t at) { return static_cast<uint16_t>(u8(at) | u8(at + 1) << 8); }
  uint16_t u16be(std::size_t at) { return static_cast<uint16_t>(u8(at) << 8 | u8(at + 1)); }
  uint32_t u32(std::size_t at) { return u16(at) | static_cast<uint32_t>(u16(at + 2)) << 16; }
  bool tagAt(std::size_t at, std::string_view tag) const {
    return has(at, tag.size()) &&
           std::string_view(reinterpret_cast<const char*>(bytes_.data()) + at, tag.size()) == tag;
  }
  // Up to `count` bytes from `at`, fewer where the file ends (which marks it cut).
  std::span<const uint8_t> bytes(std::size_t at, std::size_t count) {
    if (at > bytes_.size()) at = bytes_.size();
    if (count > bytes_.size() - at) {
      cut_ = true;
      count = bytes_.size() - at;
    }
    return bytes_.subspan(at, count);
  }

 private:
  uint8_t fail() {
    cut_ = true;
    return 0;
  }
  std::span<const uint8_t> bytes_;
  bool cut_ = false;
};

}  // namespace wf::music
