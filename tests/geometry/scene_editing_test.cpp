// The 3D view's camera flight and slot commands, and the Modifiers window's list edits, on the
// tables alone.

#include <gtest/gtest.h>

#include <cmath>

#include "geometry/camera_navigation.h"
#include "geometry/modifier_editing.h"

namespace wf {
namespace {

// Each move shifts focus and aim by the same amount, so the viewing direction stays, and then
// multiplies nav.step by 1.05. The default step is 10, so the ten moves add up to about 125.78.
TEST(CameraNavigationTest, ArrowsMoveFocusAndAimByAGrowingStep) {
  CameraState cams;
  CameraNavigation nav;
  // Ten repeats of Right at angle 0: 10 x (1 + 1.05 + ... + 1.05^9) along +x.
  for (int i = 0; i < 10; ++i) moveCamera(cams, nav, CameraMove::kRight, false);
  const double travelled = 10 * (std::pow(1.05, 10) - 1) / 0.05;
  EXPECT_NEAR(cams.current.focusX, travelled, 1e-9);
  EXPECT_NEAR(cams.current.aimX, travelled, 1e-9);
  EXPECT_NEAR(cams.current.aimZ, 100, 1e-9);

  // At 90 degrees, Up in Z mode goes along (-sin, 0, -cos) = -x; without Z mode along -y.
  nav = {90, 3.0};
  // The moves above left focusX near 125.78, so the Z mode move is measured from this copy. focusY
  // is still 0 and is compared directly: the second Up already uses the grown step, 3.15.
  const CameraSlot before = cams.current;
  moveCamera(cams, nav, CameraMove::kUp, true);
  EXPECT_NEAR(cams.current.focusX, before.focusX - 3, 1e-9);
  EXPECT_NEAR(cams.current.focusZ, before.focusZ, 1e-9);
  moveCamera(cams, nav, CameraMove::kUp, false);
  EXPECT_NEAR(cams.current.focusY, -3 * 1.05, 1e-9);
  EXPECT_DOUBLE_EQ(nav.step, 3 * 1.05 * 1.05);
}

// In the last case two sign changes cancel: at 180 degrees the Z mode sends dy = 4 towards -z, and
// the bottom view turns it back to +4.
TEST(CameraNavigationTest, DragsMoveAlongTheViewAndStayWithinTheirLimits) {
  struct Case {
    double angle;
    bool zMode, bottom;
    double dx, dy;
    DragOffset expected;
  } cases[] = {
      {0, false, false, 10, 5, {-10, 5, 0}},  // right on screen is -x at angle 0
      {90, false, false, 10, 5, {0, 5, 10}},  // and +z at 90 degrees
      {0, true, false, 10, 5, {-10, 0, 5}},   // Z mode: down the screen goes into it
      {0, false, true, 10, 5, {-10, -5, 0}},  // the bottom view turns the vertical round
      {180, true, true, 0, 4, {0, 0, 4}},
  };
  for (const Case& c : cases) {
    const DragOffset by = dragOffset(c.angle, c.zMode, c.bottom, c.dx, c.dy);
    EXPECT_NEAR(by.x, c.expected.x, 1e-9) << c.angle;
    EXPECT_NEAR(by.y, c.expected.y, 1e-9) << c.angle;
    EXPECT_NEAR(by.z, c.expected.z, 1e-9) << c.angle;
  }
  // 100 - 20.7 = 79.3 becomes 79, and -100 + 0.5 = -99.5 becomes -99, where rounding down would
  // give -100.
  EXPECT_EQ(draggedPosition(100, -20.7, 32767), 79);
  EXPECT_EQ(draggedPosition(-100, 0.5, 32767), -99);
  // 12900 is held at the limit passed in and -41999 at the negated limit, so -32768 is not
  // reached.
  EXPECT_EQ(draggedPosition(12000, 900, 12699), 12699);
  EXPECT_EQ(draggedPosition(-32000, -9999, 32767), -32767);
}

// A slot lists focus, aim, roll and scale in that order. centreOn carries the aim along: focusX
// goes from 10 to 110, so aimX goes from 40 to 140. focusOrigin leaves the aim where it is, which
// changes the viewing direction.
TEST(CameraNavigationTest, ResetFocusAndCentreKeepWhatTheyShould) {
  CameraState cams;
  cams.current = {10, 20, 30, 40, 50, 60, 0.5, 2};
  centreOn(cams, 110, 120, 130);
  EXPECT_EQ(cams.current, (CameraSlot{110, 120, 130, 140, 150, 160, 0.5, 2}));
  focusOrigin(cams);
  EXPECT_EQ(cams.current, (CameraSlot{0, 0, 0, 140, 150, 160, 0.5, 2}));
  resetCamera(cams);
  EXPECT_EQ(cams.current, (CameraSlot{0, 0, 0, 0, 0, 100, 0.5, 2})) << "roll and zoom stay";
  for (ViewMode expected : {ViewMode::kUp, ViewMode::kBottom, ViewMode::kNormal}) {
    nextViewMode(cams);
    EXPECT_EQ(cams.viewMode, expected);
  }
}

// The aim is the focus plus 100 x (sin a, 0, cos a) with a = 90 x side. Side 3 gives x = 10 - 100
// = -90 and leaves z at 30.
TEST(CameraNavigationTest, SideViewsAimAHundredUnitsAway) {
  CameraState cams;
  CameraNavigation nav;
  // Roll starts at 0.5 and aimY at 0, so the first case shows that the roll is cleared and the aim
  // is brought level with the focus height of 20.
  cams.current = {10, 20, 30, 0, 0, 0, 0.5, 1};
  const struct {
    int side;
    double aimX, aimZ;
  } cases[] = {{0, 10, 130}, {1, 110, 30}, {2, 10, -70}, {3, -90, 30}};
  for (const auto& c : cases) {
    lookFromSide(cams, nav, c.side);
    EXPECT_DOUBLE_EQ(nav.angleXz, 90.0 * c.side);
    EXPECT_NEAR(cams.current.aimX, c.aimX, 1e-9) << c.side;
    EXPECT_NEAR(cams.current.aimY, 20, 1e-9);
    EXPECT_NEAR(cams.current.aimZ, c.aimZ, 1e-9) << c.side;
    EXPECT_EQ(cams.current.roll, 0);
  }
}

// At either end of the table the step commands change nothing and slideTarget answers -1, so a
// caller must test for that before using the answer as a slot index.
TEST(CameraNavigationTest, SlotsStayWithinTheTableAndSlidesEndOnTheTarget) {
  CameraState cams;
  cams.currentSlot = 254;
  nextCamera(cams);
  EXPECT_EQ(cams.currentSlot, 254);
  EXPECT_EQ(slideTarget(cams, true), -1);
  cams.currentSlot = 0;
  previousCamera(cams);
  EXPECT_EQ(cams.currentSlot, 0);
  EXPECT_EQ(slideTarget(cams, false), -1) << "no slide before slot 0";

  cams.current.focusX = 64;
  // This stores the current camera in slot 0, steps to slot 1 and leaves the same camera there
  // too.
  writeCameraAndAdvance(cams);
  EXPECT_EQ(cams.currentSlot, 1);
  EXPECT_EQ(cams.slots[0].focusX, 64);
  EXPECT_EQ(cams.slots[1].focusX, 64);
  // This edit is not written to a slot: stepping to slot 2 loads that slot's camera over it, and
  // going back brings 64 from slot 1, not 128.
  cams.current.focusX = 128;
  nextCamera(cams);  // slot 2 is still the start camera
  EXPECT_EQ(cams.current.focusX, 0);
  previousCamera(cams);
  EXPECT_EQ(cams.current.focusX, 64);
  cams.slots[2].focusX = 164;
  const int target = slideTarget(cams, true);
  ASSERT_EQ(target, 2);
  // The blend is linear: 64 + 0.25 x (164 - 64) = 89.
  EXPECT_NEAR(slideCamera(cams, target, 0.25).focusX, 89, 1e-9);
  finishSlide(cams, target);
  EXPECT_EQ(cams.currentSlot, 2);
  EXPECT_EQ(cams.current.focusX, 164);
}

// The limits are 255/64 = 3.984375 and 1/64, so the scale cannot reach zero. Both are exact in
// binary, which allows EXPECT_EQ.
TEST(CameraNavigationTest, ZoomStaysWithinItsLimits) {
  CameraState cams;
  cams.current.scale = 3.98;
  zoomCamera(cams, 1.0);
  EXPECT_EQ(cams.current.scale, 255.0 / 64);
  zoomCamera(cams, -10);
  EXPECT_EQ(cams.current.scale, 1.0 / 64);
}

// Tests follow entries through inserts and moves by their kind, which is all that make() writes
// and kinds() reads. currentModifier is left for each test to set.
class ModifierEditingTest : public ::testing::Test {
 protected:
  SceneTables tables;
  ModifierList& list() { return currentModifiers(tables); }
  // Other fields keep what the entries held before, and make({}) merely sets the count to 0, so
  // entry 0 can still be filled and inspected behind it.
  void make(std::initializer_list<int> kinds) {
    list().count = 0;
    for (int k : kinds) list().entries[list().count++].kind = static_cast<uint8_t>(k);
  }
  std::vector<int> kinds() {
    std::vector<int> out;
    for (int i = 0; i < list().count; ++i) out.push_back(list().entries[i].kind);
    return out;
  }
};

// A Modifier lists x, y, z, p2, p1 and kind. On an empty list the position and kind of entry 0
// become 0 and p2 becomes 100, while p1 keeps its 9.
TEST_F(ModifierEditingTest, TheFirstModifierStartsOnARadiusOfAHundred) {
  make({});
  list().entries[0] = {5, 6, 7, 8, 9, 10};
  prepareFirstModifier(tables);
  EXPECT_EQ(list().entries[0], (Modifier{0, 0, 0, 100, 9, 0}));
  make({4});
  list().entries[0].p2 = 3;
  prepareFirstModifier(tables);
  EXPECT_EQ(list().entries[0].p2, 3) << "a list with entries is left alone";
}

TEST_F(ModifierEditingTest, CreateCopiesTheCurrentEntryBehindIt) {
  make({10, 11, 12, 13, 14});
  list().entries[2].p2 = 77;
  tables.currentModifier = 2;
  ASSERT_TRUE(insertModifier(tables));
  // 13 and 14 move back one place, and the copy at index 3, not its source, becomes current.
  EXPECT_EQ(kinds(), (std::vector<int>{10, 11, 12, 12, 13, 14}));
  EXPECT_EQ(list().entries[3].p2, 77);
  EXPECT_EQ(tables.currentModifier, 3);

  // With no entry to copy, the insert raises the count to 1 and takes entry 0 as it lies, so
  // values prepared there beforehand survive.
  make({});
  tables.currentModifier = -1;
  list().entries[0].p2 = 100;
  ASSERT_TRUE(insertModifier(tables));
  EXPECT_EQ(list().count, 1);
  EXPECT_EQ(list().entries[0].p2, 100);
  EXPECT_EQ(tables.currentModifier, 0);

  list().count = kMaxModifiers;
  EXPECT_FALSE(insertModifier(tables));
}

// Deleting entry 0 keeps the index, which then names the entry that moved into the gap. Deleting
// the last of three lowers it from 2 to 1, as index 2 no longer exists.
TEST_F(ModifierEditingTest, DeleteAndMovesKeepTheCurrentEntrySensible) {
  make({0, 1, 2});
  tables.currentModifier = 0;
  ASSERT_TRUE(deleteModifier(tables));
  EXPECT_EQ(kinds(), (std::vector<int>{1, 2}));
  EXPECT_EQ(tables.currentModifier, 0);
  make({0, 1, 2});
  tables.currentModifier = 2;
  deleteModifier(tables);
  EXPECT_EQ(tables.currentModifier, 1);

  // Up means towards the higher index. The current index follows the moved entry, so the second
  // moveModifierDown starts at index 0 and has nowhere to go.
  make({0, 1, 2});
  tables.currentModifier = 0;
  EXPECT_TRUE(moveModifierUp(tables));
  EXPECT_EQ(kinds(), (std::vector<int>{1, 0, 2}));
  EXPECT_EQ(tables.currentModifier, 1);
  EXPECT_TRUE(moveModifierDown(tables));
  EXPECT_FALSE(moveModifierDown(tables));
  EXPECT_EQ(kinds(), (std::vector<int>{0, 1, 2}));
  make({});
  tables.currentModifier = -1;
  EXPECT_FALSE(deleteModifier(tables));
}

TEST_F(ModifierEditingTest, ValuesStayWithinTheirRanges) {
  make({0});
  tables.currentModifier = 0;
  // This refers to the live entry and shows each store at once, while before in the loop is a copy
  // taken ahead of the store.
  const Modifier& m = list().entries[0];
  // A centre no field could type (from a pack or a drag) stays when p1 is typed.
  list().entries[0].x = 20000;
  list().entries[0].p2 = 32767;
  struct Case {
    ModifierField field;
    int value;
    bool stored;
  };
  for (const Case& c :
       {Case{ModifierField::kP1, -129, false}, Case{ModifierField::kP1, -128, true},
        Case{ModifierField::kP2, 32767, false}, Case{ModifierField::kP2, -32766, true},
        Case{ModifierField::kY, 13000, false}, Case{ModifierField::kZ, 12699, true}}) {
    const Modifier before = m;
    storeModifierField(tables, c.field, c.value);
    // Both arrays must keep the order of the ModifierField values, because the field's number is
    // compared with the index. The fields not typed into must hold their old values.
    int16_t const* after[] = {&m.p1, &m.p2, &m.x, &m.y, &m.z};
    int16_t const* was[] = {&before.p1, &before.p2, &before.x, &before.y, &before.z};
    for (int f = 0; f < 5; ++f) {
      const bool changed = f == static_cast<int>(c.field) && c.stored;
      EXPECT_EQ(*after[f], changed ? c.value : *was[f]) << "field " << f << " typed " << c.value;
    }
  }
  EXPECT_EQ(m.x, 20000);
  EXPECT_EQ(m.p2, -32766);
  list().entries[0].p1 = 127;
  stepModifierParameter(tables, 1, 1);
  EXPECT_EQ(m.p1, 127);
  list().entries[0].p2 = -32767;
  stepModifierParameter(tables, 2, -1);
  EXPECT_EQ(m.p2, -32767);
  wheelModifierParameter(tables, 2, -5);
  EXPECT_EQ(m.p2, -32767) << "a change that would leave the range is dropped";
  // 127 - 400 = -273 is cut to -128. For p2 above, -32767 - 5 = -32772 is thrown away as a whole
  // instead.
  wheelModifierParameter(tables, 1, -400);
  EXPECT_EQ(m.p1, -128) << "p1 is kept at the end of its range";
}

}  // namespace
}  // namespace wf
