/*
 * Checks how a camera slot becomes a view and how slots become text. The view tests derive a
 * rotation from the current camera, store it in the state and then transform points with it; a
 * changed camera needs a new derivation first. The text tests write slots, read them back and
 * compare, which pins down the units, the cutting of fractions and what a read resets.
 */
#include "geometry/camera.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>

namespace wf {
namespace {

TEST(Camera, StartCameraShowsYDownAndZNearer) {
  CameraState cameras;
  cameras.rotation = deriveViewRotation(cameras.current);
  // 64 scene units make one camera unit at scale 1, so this point lands at y = 1.
  const CameraPoint up = transformPoint(cameras, 0, 64, 0);
  EXPECT_NEAR(up.x, 0, 1e-12);
  EXPECT_NEAR(up.y, 1, 1e-12);
  EXPECT_NEAR(up.z, 0, 1e-12);
  const CameraPoint near = transformPoint(cameras, 0, 0, 64);
  EXPECT_NEAR(near.z, -1, 1e-12);
  EXPECT_NEAR(transformPoint(cameras, 64, 0, 0).x, -1, 1e-12);
}

TEST(Camera, ScaleAppliesToMeshesNotOverlays) {
  CameraState cameras;
  cameras.current.scale = 2;
  cameras.rotation = deriveViewRotation(cameras.current);
  EXPECT_NEAR(transformPoint(cameras, 0, 64, 0).y, 2, 1e-12);
  // The last argument leaves the scale out: 64 / 64 stays 1 instead of becoming 2.
  EXPECT_NEAR(transformPoint(cameras, 0, 64, 0, false).y, 1, 1e-12);
}

TEST(Camera, AimOnTheFocusLeavesOnlyTheRoll) {
  CameraSlot c;
  // With the aim moved onto the focus there is no viewing direction left, so both direction angles
  // must fall back to zero, with cosine 1.
  c.aimZ = 0;
  c.roll = 0.3;
  const ViewRotation r = deriveViewRotation(c);
  EXPECT_DOUBLE_EQ(r.cosA, 1);
  EXPECT_DOUBLE_EQ(r.cosB, 1);
  EXPECT_DOUBLE_EQ(r.cosC, std::cos(0.3));
}

TEST(Camera, ViewModesSwapAxesAfterTheRotation) {
  CameraState cameras;
  cameras.rotation = deriveViewRotation(cameras.current);
  cameras.viewMode = ViewMode::kUp;
  const CameraPoint up = transformPoint(cameras, 0, 64, 0);  // (0, 1, 0) -> (0, -0, 1)
  EXPECT_NEAR(up.y, 0, 1e-12);
  EXPECT_NEAR(up.z, 1, 1e-12);
  // The view mode is applied while transforming, so the rotation stays valid when the mode
  // changes.
  cameras.viewMode = ViewMode::kBottom;
  EXPECT_NEAR(transformPoint(cameras, 0, 64, 0).z, -1, 1e-12);
}

TEST(Camera, InterpolatesEveryField) {
  const CameraSlot a{0, 0, 0, 0, 0, 100, 0, 1};
  const CameraSlot b{10, 20, 30, 40, 50, 60, 1, 3};
  // A quarter of the way from a to b: the sixth field goes from 100 to 60 and gives 90, the scale
  // from 1 to 3 gives 1.5.
  const CameraSlot m = interpolateCameras(a, b, 0.25);
  EXPECT_EQ(m, (CameraSlot{2.5, 5, 7.5, 10, 12.5, 90, 0.25, 1.5}));
}

TEST(CameraText, WritesTruncatedLinesAndReadsThemBack) {
  auto cameras = std::make_unique<CameraState>();
  cameras->slots[3] = {-12.7, 5, 6, 7, 8, 9, 1.2345, 0.4};
  cameras->slots[254].focusX = 99;
  const std::string text = writeCameraSection(*cameras);
  EXPECT_TRUE(text.starts_with("camera_\n64,0,0,0,0,0,100,0,\n"));
  // The scale comes first, in 64ths: 0.4 * 64 = 25.6 is cut to 25, which reads back as 25 / 64 =
  // 0.390625. The roll is in hundredths, so 1.2345 becomes 123.
  EXPECT_NE(text.find("\n25,-12,5,6,7,8,9,123,\n"), std::string::npos);
  // One heading and 254 slots, 0 to 253.
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 255);
  EXPECT_EQ(writeCameraLines(*cameras), text.substr(8));

  auto loaded = std::make_unique<CameraState>();
  // Values the text doesn't contain show what reading leaves alone and what it resets.
  loaded->slots[254].focusX = 42;
  loaded->currentSlot = 7;
  ASSERT_TRUE(readCameraSection(*loaded, "junk" + text));
  EXPECT_EQ(loaded->slots[3], (CameraSlot{-12, 5, 6, 7, 8, 9, 1.23, 0.390625}));
  EXPECT_EQ(loaded->slots[254].focusX, 42) << "slot 254 is not stored";
  EXPECT_EQ(loaded->currentSlot, 0);
  EXPECT_EQ(loaded->current, loaded->slots[0]);
}

TEST(CameraText, MissingSectionChangesNothingAndShortOnesReadZeros) {
  auto cameras = std::make_unique<CameraState>();
  EXPECT_FALSE(readCameraSection(*cameras, "no cameras here"));
  EXPECT_EQ(cameras->slots[0], CameraSlot{});
  ASSERT_TRUE(readCameraSection(*cameras, "camera_\n128,1,2,"));
  EXPECT_EQ(cameras->slots[0].scale, 2);
  EXPECT_EQ(cameras->slots[0].focusY, 2);
  // Slots past the end of the text become all zero, scale included, not the start camera.
  EXPECT_EQ(cameras->slots[5], (CameraSlot{0, 0, 0, 0, 0, 0, 0, 0}));
}

TEST(Camera, SavingAReadRollKeepsIt) {
  // Every roll a camera line can hold comes back as it was written, save after save.
  auto cameras = std::make_unique<CameraState>();
  // In doubles 0.29 * 100 is 28.999999999999996, so plain truncation would turn 29 into 28 on
  // saving.
  for (int hundredths = -2513; hundredths <= 2513; ++hundredths) {
    const std::string line = "camera_\n64,0,0,0,0,0,100," + std::to_string(hundredths) + ",\n";
    ASSERT_TRUE(readCameraSection(*cameras, line));
    const std::string written = writeCameraLines(*cameras);
    EXPECT_EQ(written.substr(0, written.find('\n')),
              "64,0,0,0,0,0,100," + std::to_string(hundredths) + ",");
  }
  cameras->slots[0].roll = 1.129;  // fractions of a hundredth are still cut toward zero
  EXPECT_NE(writeCameraLines(*cameras).find(",112,"), std::string::npos);
  // -112.9 must give -112; rounding down would give -113.
  cameras->slots[0].roll = -1.129;
  EXPECT_NE(writeCameraLines(*cameras).find(",-112,"), std::string::npos);
}

}  // namespace
}  // namespace wf
