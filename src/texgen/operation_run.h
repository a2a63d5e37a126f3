#pragma once
// What one operation sees while it runs: the target stage n, the previous stage n - 1, the size
// and the parameter values read from the registers.

#include <array>
#include <cstdint>
#include <cstring>

#include "base/random_generator.h"
#include "texgen/texture_generator.h"

namespace wf {

struct OperationRun {
  TextureGenerator& gen;
  RandomGenerator& random;
  int size;   // S
  int stage;  // n: the target is stage n
  uint8_t* target;
  uint8_t* previous;
  std::array<int, kMaxOperationParams + 1> p;  // p[1] .. p[7]

  std::size_t pixelCount() const { return static_cast<std::size_t>(size) * size; }
  std::size_t imageBytes() const { return pixelCount() * 4; }
  void copyPreviousToTarget() const { std::memmove(target, previous, imageBytes()); }
};

using OperationFunction = void (*)(OperationRun&);

}  // namespace wf
