#pragma once
// Pixel bytes are blue, green, red, alpha; most operations write colour and keep alpha.

#include <cstdint>

namespace wf {

inline void setRGB(uint8_t* px, uint8_t r, uint8_t g, uint8_t b) {
  px[0] = b;
  px[1] = g;
  px[2] = r;
}

// Gray v: blue, green and red take the low 8 bits of v; alpha stays.
inline void setGray(uint8_t* px, int v) {
  const auto g = static_cast<uint8_t>(v);
  px[0] = px[1] = px[2] = g;
}

}  // namespace wf
