// The music's clock as the frames read it: even steps whatever the sound device's block.

#include "base/published_clock.h"

#include <gtest/gtest.h>

#include <cmath>

namespace wf {
namespace {

// Callbacks of `block` frames at 44,100 Hz, each a little early or late (up to a millisecond),
// handing over the block that plays next; frames at 60 Hz read the clock in between.
void expectEvenFrames(int block, double latency) {
  constexpr double kRate = 44100, kFrame = 1.0 / 60;
  const double blockSeconds = block / kRate;
  PublishedClock clock;
  int callbacks = 0;
  const auto callbackTime = [&](int k) { return k * blockSeconds + 0.001 * std::sin(k * 1.7); };
  double previous = -1;
  for (int f = 30; f < 600; ++f) {
    const double now = f * kFrame;
    while (callbackTime(callbacks) <= now) {
      clock.publish({(callbacks + 1) * blockSeconds, blockSeconds,
                     static_cast<int64_t>(std::llround(callbackTime(callbacks) * 1e9))});
      ++callbacks;
    }
    const double heard = clock.heardSeconds(static_cast<int64_t>(std::llround(now * 1e9)), latency);
    if (previous >= 0) {
      EXPECT_NEAR(heard - previous, kFrame, 0.002) << block << " frames a block, frame " << f;
    }
    // Never ahead of what the device has been given, nor behind it by more than a block.
    EXPECT_LE(heard, callbacks * blockSeconds + 1e-9);
    EXPECT_GE(heard, now - latency - blockSeconds - 0.002);
    previous = heard;
  }
}

TEST(PublishedClock, StepsEvenlyAtSixtyFramesWhateverTheBlock) {
  for (int block : {256, 512, 1024, 2048, 4096}) {
    expectEvenFrames(block, 0);
    expectEvenFrames(block, block / 44100.0);
  }
}

TEST(PublishedClock, StartsAtZeroAndStopsAtTheEndOfWhatWasHandedOver) {
  PublishedClock clock;
  EXPECT_EQ(clock.heardSeconds(5'000'000'000), 0.0);
  clock.publish({1.0, 0.5, 1'000'000'000});
  EXPECT_DOUBLE_EQ(clock.heardSeconds(1'000'000'000), 0.5);
  EXPECT_DOUBLE_EQ(clock.heardSeconds(1'250'000'000), 0.75);
  EXPECT_DOUBLE_EQ(clock.heardSeconds(9'000'000'000), 1.0) << "no further than the block's end";
  EXPECT_DOUBLE_EQ(clock.heardSeconds(1'250'000'000, 0.1), 0.65) << "less the device's buffer";
}

}  // namespace
}  // namespace wf
