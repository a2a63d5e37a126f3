#include "workspace/layout_scheme.h"

#include <cstring>

namespace wf {

namespace {

void putInt(std::string& out, int32_t value) {
  const auto v = static_cast<uint32_t>(value);
  for (int b = 0; b < 4; ++b) out += static_cast<char>((v >> (8 * b)) & 0xFF);
}

int32_t getInt(std::string_view bytes, std::size_t at) {
  uint32_t v = 0;
  for (int b = 0; b < 4; ++b)
    v |= static_cast<uint32_t>(static_cast<uint8_t>(bytes[at + b])) << (8 * b);
  return static_cast<int32_t>(v);
}

}  // namespace

std::string schemeFileName(int index) {
  return "winpos" + std::to_string(index + 1) + ".wwp";
}

std::string writeLayoutScheme(const LayoutScheme& scheme) {
  std::string out;
  for (const LayoutScheme::Rectangle& r : scheme.rectangles) {
    for (int32_t v : {r.left, r.top, r.right, r.bottom}) putInt(out, v);
  }
  out.append(reinterpret_cast<const char*>(scheme.pinned.data()), scheme.pinned.size());
  out.append(reinterpret_cast<const char*>(scheme.hidden.data()), scheme.hidden.size());
  putInt(out, scheme.autofocusOff);
  putInt(out, scheme.openedWindows);
  return out;
}

Outcome<LayoutScheme> readLayoutScheme(std::string_view bytes) {
  Outcome<LayoutScheme> read;
  if (bytes.size() != kSchemeBytes) {
    read.message = "a layout scheme has 224 bytes, this file " + std::to_string(bytes.size());
    return read;
  }
  LayoutScheme& s = read.value;
  for (int slot = 0; slot < 12; ++slot) {
    const std::size_t at = 16 * static_cast<std::size_t>(slot);
    s.rectangles[slot] = {getInt(bytes, at), getInt(bytes, at + 4), getInt(bytes, at + 8),
                          getInt(bytes, at + 12)};
  }
  std::memcpy(s.pinned.data(), bytes.data() + 192, 12);
  std::memcpy(s.hidden.data(), bytes.data() + 204, 12);
  s.autofocusOff = getInt(bytes, 216);
  s.openedWindows = getInt(bytes, 220);
  read.ok = true;
  return read;
}

}  // namespace wf
