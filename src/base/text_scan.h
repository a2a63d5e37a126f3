#pragma once
// Scanning of the marker-and-number text formats: find the next marker at or behind a position,
// convert the decimal number at a position. Every access is bounded by the text.

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace wf {

inline constexpr std::size_t kNotFound = std::string_view::npos;

struct ScannedNumber {
  int32_t value = 0;
  bool overflow = false;  // more than 32 bits: the value is saturated
};

// Skips leading white space, takes an optional sign and the digits that follow; no digits give 0.
ScannedNumber scanNumber(std::string_view text, std::size_t position);

// 1-based line numbers of positions in one text. Counting goes on from the position asked for
// last, so a reader that reports positions in order (a file of 300,000 unknown lines, or a pack
// whose nested readers share one counter) pays once for the whole text, not once per message.
class TextLines {
 public:
  explicit TextLines(std::string_view text) : text_(text) {}
  int lineOf(std::size_t position);

 private:
  std::string_view text_;
  std::size_t position_ = 0;
  int line_ = 1;
};

}  // namespace wf
