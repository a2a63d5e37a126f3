/*
 * Pins down the table of texture operations and the store in which textures are edited. The table
 * tests compare indices, labels and defaults with literal values, so reordering or respelling an
 * entry fails here. The store tests move data between the working values and the slots through
 * switchSlot, and check the limits applied to registers, names, texts and command counts.
 */
#include "texgen/texture_fixture.h"

namespace wf::test {
namespace {

TEST(OperationTable, HoldsTheNamesAtTheirStoredIndices) {
  EXPECT_EQ(kFactoryOperations.size(), 62u);
  const std::pair<int, std::string_view> expected[] = {
      {0, "::Generators"}, {1, "Cells"},      {9, "RenderScene"},  {10, "::Geometry"},
      {15, "DrwTxt"},      {16, "::Filters"}, {29, "Map2dPShift"}, {30, "Map2dPShift2"},
      {39, "Mozaic"},      {46, "ClearAlfa"}, {47, "::Color"},     {52, "SetTxBase"},
      {59, "LoadTGA"},     {60, "Empty"},     {61, "end"}};
  for (const auto& [index, name] : expected) {
    EXPECT_EQ(kFactoryOperations[index].name, name);
    EXPECT_EQ(findOperation(name), index);
  }
  // "Clea" begins several operation names but equals none, so a lookup by prefix would wrongly
  // find one.
  EXPECT_EQ(findOperation("Clea"), -1);
}

TEST(OperationTable, GroupHeadersAreTheFourDoubleColonEntries) {
  for (int i = 0; i < kOperationTableSize; ++i) {
    const bool header = i == 0 || i == 10 || i == 16 || i == 47;
    EXPECT_EQ(isGroupHeader(i), header) << i;
  }
}

TEST(OperationTable, KeepsLabelsAndDefaultsAsShipped) {
  const TextureOperation& box = kFactoryOperations[kOpBox];
  EXPECT_EQ(box.paramCount, 7);
  EXPECT_EQ(box.labels[3], "heith");
  EXPECT_EQ(box.defaults, (std::array<int, 7>{0, 0, 32, 32, 128, 128, 128}));
  EXPECT_EQ(kFactoryOperations[kOpPShift].labels[3], "saturnation");
  EXPECT_EQ(kFactoryOperations[kOpSetTxFz].labels[6], "7");
  EXPECT_EQ(kFactoryOperations[kOpSetTxFz].defaults[6], 128);
}

// setDefault changes the copy held by this object: index 1 reads 77 there while the shared factory
// table still holds 0. restoreFactory then brings back the whole row for that operation.
TEST(OperationDefaults, SliderValuesBecomeDefaultsUntilFactoryRestore) {
  OperationDefaults defaults;
  defaults.setDefault(kOpPlasm, 1, 77);
  EXPECT_EQ(defaults.defaults(kOpPlasm)[1], 77);
  EXPECT_EQ(kFactoryOperations[kOpPlasm].defaults[1], 0);
  defaults.restoreFactory(kOpPlasm);
  EXPECT_EQ(defaults.defaults(kOpPlasm), kFactoryOperations[kOpPlasm].defaults);
}

TEST(StageStore, CommandLimitsFollowTheStoreSize) {
  EXPECT_EQ(maxCommandCount(1024), 21);
  EXPECT_EQ(maxCommandCount(512), 90);
  EXPECT_EQ(maxCommandCount(256), 255);
  EXPECT_EQ(maxCommandCount(1), 255);
  // The limit is exactly what fits: stages 0 .. n behind the guard image.
  for (int size : {100, 512, 700, 1024}) {
    // Four bytes per pixel: at 1024 a stage takes 4 MiB and the limit is 21, so 22 stages fit and
    // 23 do not. At 512 a stage takes 1 MiB, and 91 fit but 92 do not.
    const std::size_t stage = static_cast<std::size_t>(size) * size * 4;
    const int n = maxCommandCount(size);
    // Small sizes are capped by the number of command entries, not by memory; there the second
    // expectation would not hold, as more stages would still fit.
    if (n < kCommandEntryCount) {
      EXPECT_LE((n + 1) * stage, kStageBytesBehindGuard) << size;
      EXPECT_GT((n + 2) * stage, kStageBytesBehindGuard) << size;
    }
  }
}

class StoreTest : public TextureFixture {};

TEST_F(StoreTest, StartsWithEveryEmptySlotAt32) {
  const TextureStore& unwritten = store;
  for (int t = 0; t < kTextureSlotCount; ++t) {
    const TextureSlot& slot = unwritten.slots[t];
    EXPECT_EQ(slot.size, 32);
    EXPECT_EQ(slot.commandCount, 1);
    EXPECT_EQ(slot.kind, kKindNormal);
    EXPECT_EQ(slot.nameView(), "");
    EXPECT_EQ(store.slots[t].size, 32) << "a slot made by writing starts as fresh";
  }
  EXPECT_EQ(store.working.currentSlot, 0);
  EXPECT_EQ(store.working.size, 32);
  EXPECT_EQ(store.working.commandCount, 1);
  EXPECT_EQ(store.working.shownStage, 1);
}

TEST_F(StoreTest, RegistersClampToByteRange) {
  const std::pair<int, int> cases[] = {{300, 255}, {-5, 0}, {0, 0}, {255, 255}, {17, 17}};
  for (const auto& [in, out] : cases) {
    store.setRegister(3, in);
    EXPECT_EQ(store.reg(3), out) << in;
  }
}

// Leaving a slot must save its size and command count, and entering one must load them: slot 4
// shows its own 32 and 1, then slot 3 gives back 256 and 5. A refused index returns false before
// anything is saved or loaded.
TEST_F(StoreTest, SwitchingSlotsKeepsEachSlotsWorkingValues) {
  store.switchSlot(3);
  store.working.size = 256;
  store.working.commandCount = 5;
  store.switchSlot(4);
  EXPECT_EQ(store.working.size, 32);
  EXPECT_EQ(store.working.commandCount, 1);
  store.switchSlot(3);
  EXPECT_EQ(store.working.size, 256);
  EXPECT_EQ(store.working.commandCount, 5);
  for (const int outside : {-1, 255, 1000}) {
    EXPECT_FALSE(store.switchSlot(outside)) << outside;
    EXPECT_EQ(store.working.currentSlot, 3);
    EXPECT_EQ(store.working.size, 256);
  }
}

TEST_F(StoreTest, NamesAndTextsAreCutToTheirCapacity) {
  TextureSlot& slot = store.slots[7];
  slot.setName(std::string(150, 'n'));
  EXPECT_EQ(slot.nameView().size(), 99u);
  TextureCommand& c = slot.commands[1];
  c.setText("A LONGER TEXT THAT DOES NOT FIT IN THIRTY ONE");
  EXPECT_EQ(c.textView(), "A LONGER TEXT THAT DOES NOT FIT");
  // A shorter text must hide the rest of the longer one, or "HI" would show the old tail.
  c.setText("HI");
  EXPECT_EQ(c.textView(), "HI");
}

}  // namespace
}  // namespace wf::test
