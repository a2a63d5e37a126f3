#include "geometry/repeated_calls.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>

namespace wf::test {
namespace {

uint64_t bits(double v) {
  return std::bit_cast<uint64_t>(v);
}

// Repeats, sign changes of zero (equal as numbers, different sines) and a NaN: each answer must
// be the library's to the bit.
TEST(RepeatedCalls, AnswerWhatTheLibraryAnswersWhateverCameBefore) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double arguments[] = {0.0, -0.0, -0.0, 0.0, 1.5, 1.5, -1.5, nan, nan, 1e300, -0.0, 0.0};
  RepeatedSine sine;
  RepeatedTurn turn;
  for (double x : arguments) {
    SCOPED_TRACE(x);
    EXPECT_EQ(bits(sine(x)), bits(std::sin(x)));
    const std::array<double, 2> cs = turn(x);
    EXPECT_EQ(bits(cs[0]), bits(std::cos(x)));
    EXPECT_EQ(bits(cs[1]), bits(std::sin(x)));
  }
}

}  // namespace
}  // namespace wf::test
