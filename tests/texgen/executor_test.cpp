/*
 * Checks how command lists and single operations are executed. The list tests queue commands
 * behind the empty first one and call regen, which runs command n into stage n over the picture of
 * stage n - 1, then marks the last finished stage as shown. The register test bypasses the list:
 * it sets the command count and registers by hand before runOperation, because references are
 * clamped against that count. Bad input never stops a run here; it is clamped, repeats the
 * previous picture or is cut off, and the stored commands stay as entered.
 */
#include <cstring>
#include <vector>

#include "texgen/texture_fixture.h"

namespace wf::test {
namespace {

class ExecutorTest : public TextureFixture {};

TEST_F(ExecutorTest, EmptyListGivesZeroStagesAndShowsStageOne) {
  // The nines and the shown stage 4 are leftovers that regen must replace; without them a regen
  // that did nothing could pass.
  fillStage(0, {9, 9, 9, 9});
  fillStage(1, {9, 9, 9, 9});
  store.working.shownStage = 4;
  regen();
  EXPECT_EQ(store.working.shownStage, 1);
  EXPECT_EQ(pixel(0, 5, 5), (Pixel{0, 0, 0, 0}));
  EXPECT_EQ(pixel(1, 31, 31), (Pixel{0, 0, 0, 0}));
}

TEST_F(ExecutorTest, EachStageHoldsThePictureAfterItsCommandAndTheLastIsCopied) {
  add(kOpLGradient, {10, 20, 30, 10, 20, 30});  // flat colour
  add(kOpInvert);                               // not run by this test's expectations
  add(kOpLGradient, {1, 2, 3, 1, 2, 3});
  regen();
  EXPECT_EQ(store.working.commandCount, 4);
  EXPECT_EQ(store.working.shownStage, 3);
  EXPECT_EQ(pixel(1, 0, 0), (Pixel{30, 20, 10, 0}));
  EXPECT_EQ(pixel(3, 7, 9), (Pixel{3, 2, 1, 0}));
  EXPECT_EQ(pixel(4, 7, 9), (Pixel{3, 2, 1, 0}));
}

TEST_F(ExecutorTest, StoredParametersOutsideTheByteRangeRunClamped) {
  add(kOpLGradient, {300, -5, 128, 300, -5, 128});
  regen();
  EXPECT_EQ(result(0, 0), (Pixel{128, 0, 255, 0}));
  EXPECT_EQ(store.currentSlot().commands[1].params[0], 300);
}

TEST_F(ExecutorTest, UnrunnableOperationsRepeatThePreviousStage) {
  add(kOpLGradient, {40, 50, 60, 40, 50, 60});
  for (int op : {99, -3, 0, 10, 47, static_cast<int>(kOpEnd)}) add(op, {1, 2, 3});
  regen();
  EXPECT_EQ(result(3, 3), (Pixel{60, 50, 40, 0}));
}

TEST_F(ExecutorTest, StageReferencesAreClampedIntoTheRegistersButNotTheCommand) {
  add(kOpLGradient, {1, 1, 1, 1, 1, 1});
  add(kOpLGradient, {2, 2, 2, 2, 2, 2});
  store.working.commandCount = 3;
  store.setRegister(1, 99);
  store.setRegister(2, 0);
  runOperation(workspace->textures, workspace->random, kOpMixer);
  EXPECT_EQ(store.reg(1), 2);
  EXPECT_EQ(store.reg(2), 1);
  // The first run wrote 2 back into register 1, so it needs an outside value again for this check
  // to mean anything.
  store.setRegister(1, 99);
  runOperation(workspace->textures, workspace->random, kOpMap2dPShift2);
  EXPECT_EQ(store.reg(1), 2);
}

TEST_F(ExecutorTest, RenderSceneCallsTheAttachedRendererWithItsTarget) {
  add(kOpLGradient, {7, 7, 7, 7, 7, 7});
  add(kOpRenderScene, {3, 4});
  regen();
  EXPECT_EQ(result(0, 0), (Pixel{7, 7, 7, 0})) << "no renderer: the target stays";

  std::vector<std::array<int, 3>> calls;
  // The lambda holds calls by reference, so calls has to outlive each regen that uses it.
  workspace->textures.renderScene = [&](int scene, int camera, int stage) {
    calls.push_back({scene, camera, stage});
    std::memset(store.stage(stage), 200, 32 * 32 * 4);
  };
  regen();
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0], (std::array<int, 3>{3, 4, 2}));
  EXPECT_EQ(result(0, 0), (Pixel{200, 200, 200, 200}));
}

TEST_F(ExecutorTest, ListLongerThanTheStoreRunsOnlyAsFarAsItsStagesFit) {
  setSize(1024);
  for (int i = 0; i < 30; ++i) add(kOpLGradient, {i, i, i, i, i, i});
  regen();
  EXPECT_EQ(store.working.commandCount, 31);
  EXPECT_EQ(store.working.shownStage, 20);
  // Command n was added with i = n - 1, so stage 20 shows 19.
  EXPECT_EQ(result(5, 5), (Pixel{19, 19, 19, 0}));
}

}  // namespace
}  // namespace wf::test
