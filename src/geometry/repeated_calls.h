#pragma once
// Library calls that remember their last argument, for the modifier kinds whose arguments repeat
// from point to point.

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>

namespace wf {

// The last argument of one of an entry's library calls and its result. Along a ring of a round
// object the same argument comes back point after point (a twist around the object's axis, any
// turn by a fixed angle), so the library is called once per new argument. Arguments match by
// their bits (+0 and -0 have different sines); the first, +0, starts with its exact results.
class RepeatedSine {
 public:
  double operator()(double x) {
    if (std::bit_cast<uint64_t>(x) != argument_) {
      argument_ = std::bit_cast<uint64_t>(x);
      sine_ = std::sin(x);
    }
    return sine_;
  }

 private:
  uint64_t argument_ = 0;
  double sine_ = 0;
};

// The cosine and sine of an angle, likewise.
class RepeatedTurn {
 public:
  const std::array<double, 2>& operator()(double gamma) {
    if (std::bit_cast<uint64_t>(gamma) != argument_) {
      argument_ = std::bit_cast<uint64_t>(gamma);
      cosSin_ = {std::cos(gamma), std::sin(gamma)};
    }
    return cosSin_;
  }

 private:
  uint64_t argument_ = 0;
  std::array<double, 2> cosSin_ = {1, 0};
};

// What one entry of a decoded list remembers of its calls, on one thread.
struct EntryRepeats {
  std::array<RepeatedSine, 2> sine;
  RepeatedTurn turn;
};

}  // namespace wf
