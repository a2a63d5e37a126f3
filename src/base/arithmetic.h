#pragma once
// The arithmetic conventions every stored table relies on: real-to-integer conversion truncates
// toward zero, and a value that does not fit a 32-bit integer (or is not a number) becomes the
// "integer indefinite" 0x80000000, as the x86 conversion instruction the intro's player compiles
// to produces it. Plain C++ casts are undefined there, so all such conversions go through here.

#include <cstdint>
#include <limits>

namespace wf {

inline int32_t truncToInt(double v) {
  if (!(v > -2147483649.0 && v < 2147483648.0)) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(v);
}

inline int32_t clampInt(int32_t v, int32_t lo, int32_t hi) {
  return v < lo ? lo : (v > hi ? hi : v);
}

// Integer sum with two's-complement wrap, as 32-bit registers behave, where a running sum could
// otherwise overflow signed arithmetic.
inline int32_t wrapAdd(int32_t a, int32_t b) {
  return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}

}  // namespace wf
