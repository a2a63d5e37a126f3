#pragma once
// The one random generator shared by textures, clone expansion and the sample generator. Its
// sequence is part of the stored formats: the same seed must give the same pictures, clone layouts
// and noise in the intro's player, so it is the classic C-runtime linear congruential generator.

#include <cstdint>

namespace wf {

class RandomGenerator {
 public:
  void seed(uint32_t seed) { state_ = seed; }
  // A value 0 to 32767.
  int draw() {
    state_ = state_ * 214013u + 2531011u;
    return static_cast<int>((state_ >> 16) & 32767u);
  }
  uint32_t state() const { return state_; }

 private:
  uint32_t state_ = 1;
};

}  // namespace wf
