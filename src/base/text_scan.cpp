/*
 * Converts numbers with saturation instead of wrap-around, and finds line numbers by moving a
 * remembered count over the line feeds between the last position and the new one.
 */
#include "base/text_scan.h"

#include <algorithm>
#include <limits>

namespace wf {

namespace {
bool isSpace(char c) {
  return c == ' ' || (c >= '\t' && c <= '\r');
}
bool isDigit(char c) {
  return c >= '0' && c <= '9';
}
}  // namespace

ScannedNumber scanNumber(std::string_view text, std::size_t position) {
  std::size_t i = position;
  while (i < text.size() && isSpace(text[i])) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
  // One above the int32_t maximum, so -2147483648 fits exactly; a positive 2147483648 is capped
  // after the loop.
  constexpr int64_t kLimit = static_cast<int64_t>(std::numeric_limits<int32_t>::max()) + 1;
  int64_t magnitude = 0;
  ScannedNumber result;
  for (; i < text.size() && isDigit(text[i]); ++i) {
    magnitude = magnitude * 10 + (text[i] - '0');
    // Capping at each digit keeps the next multiplication within int64_t, however long the number.
    if (magnitude > kLimit) {
      magnitude = kLimit;
      result.overflow = true;
    }
  }
  const int64_t value = negative ? -magnitude : magnitude;
  if (value > std::numeric_limits<int32_t>::max()) {
    result.overflow = true;
    result.value = std::numeric_limits<int32_t>::max();
  } else {
    result.value = static_cast<int32_t>(value);
  }
  return result;
}

int TextLines::lineOf(std::size_t position) {
  position = std::min(position, text_.size());
  const char* data = text_.data();
  if (position >= position_) {
    line_ += static_cast<int>(std::count(data + position_, data + position, '\n'));
  } else {
    line_ -= static_cast<int>(std::count(data + position, data + position_, '\n'));
  }
  position_ = position;
  return line_;
}

}  // namespace wf
