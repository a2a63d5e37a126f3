/*
 * Walks the text once: ASCII bytes are copied or escaped singly, and a byte from 0x80 up is kept
 * only when a whole UTF-8 sequence starts there. Otherwise that one byte is escaped and the scan
 * resumes at the next, so damage never swallows the text behind it.
 */
#include "base/printable.h"

#include <cstdio>

namespace wf {

namespace {

void hexEscape(std::string& out, unsigned char c) {
  char code[5];
  std::snprintf(code, sizeof code, "\\x%02x", c);
  out += code;
}

// Length of the valid UTF-8 sequence starting at text[k], or 0.
std::size_t utf8Length(std::string_view text, std::size_t k) {
  const auto c = static_cast<unsigned char>(text[k]);
  std::size_t length = 0;
  unsigned min = 0, value = 0;
  // 0xc0 and 0xc1 could only start overlong forms, and leads above 0xf4 pass 0x10ffff.
  if (c >= 0xc2 && c <= 0xdf)
    length = 2, min = 0x80, value = c & 0x1f;
  else if (c >= 0xe0 && c <= 0xef)
    length = 3, min = 0x800, value = c & 0x0f;
  else if (c >= 0xf0 && c <= 0xf4)
    length = 4, min = 0x10000, value = c & 0x07;
  else
    return 0;
  if (k + length > text.size()) return 0;
  for (std::size_t n = 1; n < length; ++n) {
    const auto t = static_cast<unsigned char>(text[k + n]);
    if ((t & 0xc0) != 0x80) return 0;
    value = value << 6 | (t & 0x3f);
  }
  const bool surrogate = value >= 0xd800 && value <= 0xdfff;
  const bool c1Control = value >= 0x80 && value <= 0x9f;
  // The minimum refuses overlong forms: e0 80 af decodes to 0x2f, below 0x800.
  if (value < min || value > 0x10ffff || surrogate || c1Control) return 0;
  return length;
}

}  // namespace

std::string printable(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t k = 0; k < text.size();) {
    const auto c = static_cast<unsigned char>(text[k]);
    // Doubled so that a backslash and an n in the text stay distinct from an escaped line feed.
    if (c == '\\') {
      out += "\\\\";
    } else if (c == '\n') {
      out += "\\n";
    } else if (c == '\t') {
      out += "\\t";
    } else if (c == '\r') {
      out += "\\r";
    } else if (c < 0x20 || c == 0x7f) {
      hexEscape(out, c);
    } else if (c < 0x80) {
      out += static_cast<char>(c);
    } else if (const std::size_t length = utf8Length(text, k)) {
      out.append(text.substr(k, length));
      k += length;
      continue;
    } else {
      hexEscape(out, c);
    }
    ++k;
  }
  return out;
}

bool hasControlCharacters(std::string_view text) {
  for (const char ch : text) {
    const auto c = static_cast<unsigned char>(ch);
    if (c < 0x20 || c == 0x7f) return true;
  }
  return false;
}

}  // namespace wf
