// Every operation at awkward sizes with extreme and random parameters: under the sanitizers this
// finds reads and writes outside the stores and undefined arithmetic.

#include <random>

#include "texgen/texture_fixture.h"

namespace wf::test {
namespace {

class RobustnessTest : public TextureFixture, public ::testing::WithParamInterface<int> {};

TEST_P(RobustnessTest, EveryOperationRunsWithExtremeParameters) {
  setSize(GetParam());
  std::mt19937 rng(GetParam());
  workspace->textures.liveMode = true;
  workspace->textures.clock = 1e6;
  for (int op = 1; op < kExecutableOperationCount; ++op) {
    for (int variant = 0; variant < 3; ++variant) {
      store.working.commandCount = 1;
      add(kOpPlasm, {255, 3, 128, 9});
      add(kOpAddNoise, {255});
      TextureCommand& c = store.currentSlot().commands[store.working.commandCount++];
      c.operation = op;
      for (int32_t& p : c.params) p = variant == 0 ? 0 : (variant == 1 ? 255 : int(rng() % 256));
      c.setText("HELLO, WORLD! 123?");
      regen();
      EXPECT_EQ(store.working.commandCount, 4);
      EXPECT_EQ(store.working.shownStage, 3);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Sizes, RobustnessTest, ::testing::Values(1, 2, 17, 33, 100, 512));

}  // namespace
}  // namespace wf::test
