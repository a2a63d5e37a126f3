/*
 * Steers the current camera for the 3D view and moves it to and from the stored slots. Moves,
 * looks and zooms change only cameras.current; they reach a slot through writeCameraToSlot or
 * writeCameraAndAdvance, and changing slots before that discards them. Nothing here updates
 * cameras.rotation, which has to be derived again before rendering.
 */
#include "geometry/camera_navigation.h"

#include <algorithm>
#include <cmath>

namespace wf {

namespace {

constexpr double kDegrees = 3.14159265358979323846 / 180.0;

void shift(CameraSlot& c, double dx, double dy, double dz) {
  c.focusX += dx, c.focusY += dy, c.focusZ += dz;
  c.aimX += dx, c.aimY += dy, c.aimZ += dz;
}

}  // namespace

void moveCamera(CameraState& cameras, CameraNavigation& nav, CameraMove move, bool zMode) {
  const double a = nav.angleXz * kDegrees, s = nav.step;
  CameraSlot& c = cameras.current;
  // At angle 0 with a step of 10, left takes 10 from x, and up takes 10 from y, or from z in Z
  // mode. At 90 degrees left adds 10 to z instead.
  switch (move) {
    case CameraMove::kLeft:
      shift(c, -std::cos(a) * s, 0, std::sin(a) * s);
      break;
    case CameraMove::kRight:
      shift(c, std::cos(a) * s, 0, -std::sin(a) * s);
      break;
    case CameraMove::kUp:
      if (zMode) {
        shift(c, -std::sin(a) * s, 0, -std::cos(a) * s);
      } else {
        shift(c, 0, -s, 0);
      }
      break;
    case CameraMove::kDown:
      if (zMode) {
        shift(c, std::sin(a) * s, 0, std::cos(a) * s);
      } else {
        shift(c, 0, s, 0);
      }
      break;
  }
  // Grown after the move: from 10, two moves cover 10 and 10.5 and leave 11.025. Putting the step
  // back is up to the caller.
  nav.step *= CameraNavigation::kStepGrowth;
}

void lookFromSide(CameraState& cameras, CameraNavigation& nav, int side) {
  // Kept in nav too, so that later moves follow the new direction.
  nav.angleXz = 90.0 * side;
  cameras.current.roll = 0;
  lookAt(cameras, nav.angleXz, 0);
}

// The aim goes 100 units away horizontally and m lower in y, so an m of 100 tilts by 45 degrees.
// The view's own angle is not changed here; the caller keeps it in step.
void lookAt(CameraState& cameras, double angleXz, double m) {
  CameraSlot& c = cameras.current;
  const double a = angleXz * kDegrees;
  c.aimX = c.focusX + 100 * std::sin(a);
  c.aimY = c.focusY - m;
  c.aimZ = c.focusZ + 100 * std::cos(a);
}

void writeCameraToSlot(CameraState& cameras) {
  cameras.slots[cameras.currentSlot] = cameras.current;
}

void nextCamera(CameraState& cameras) {
  // At the last slot the index stays, but the slot is still loaded again over the current camera.
  if (cameras.currentSlot < kCameraSlots - 1) ++cameras.currentSlot;
  cameras.current = cameras.slots[cameras.currentSlot];
}

void previousCamera(CameraState& cameras) {
  if (cameras.currentSlot > 0) --cameras.currentSlot;
  cameras.current = cameras.slots[cameras.currentSlot];
}

void writeCameraAndAdvance(CameraState& cameras) {
  const int i = cameras.currentSlot;
  cameras.slots[i] = cameras.current;
  // Slot 254 has no successor, so there the camera is stored and the index stays.
  if (i < kCameraSlots - 1) {
    cameras.slots[i + 1] = cameras.current;
    cameras.currentSlot = i + 1;
  }
}

int slideTarget(const CameraState& cameras, bool forward) {
  const int target = cameras.currentSlot + (forward ? 1 : -1);
  return target >= 0 && target < kCameraSlots ? target : -1;
}

// Starts from the stored slot, not from the current camera. The target is used as an index
// unchecked, so a -1 from slideTarget must be caught before.
CameraSlot slideCamera(const CameraState& cameras, int target, double t) {
  return interpolateCameras(cameras.slots[cameras.currentSlot], cameras.slots[target], t);
}

void finishSlide(CameraState& cameras, int target) {
  cameras.currentSlot = target;
  cameras.current = cameras.slots[target];
}

void zoomCamera(CameraState& cameras, double by) {
  cameras.current.scale = std::clamp(cameras.current.scale + by, kMinScale, kMaxScale);
}

DragOffset dragOffset(double angleXz, bool zMode, bool bottomView, double dx, double dy) {
  const double a = angleXz * kDegrees;
  if (bottomView) dy = -dy;
  // At angle 0, a pointer move of (5, 3) gives (-5, 3, 0), or (-5, 0, 3) in Z mode.
  return {-std::cos(a) * dx + (zMode ? std::sin(a) * dy : 0), zMode ? 0 : dy,
          std::sin(a) * dx + (zMode ? std::cos(a) * dy : 0)};
}

int16_t draggedPosition(double from, double by, int limit) {
  // Clamped before the cast, so the value fits 16 bits as long as limit is at most 32767. From
  // 10.7 by -12.2 gives -1.
  return static_cast<int16_t>(
      std::clamp(std::trunc(from + by), -static_cast<double>(limit), static_cast<double>(limit)));
}

void nextViewMode(CameraState& cameras) {
  cameras.viewMode = static_cast<ViewMode>((static_cast<int>(cameras.viewMode) + 1) % 3);
}

// Roll and scale keep their values.
void resetCamera(CameraState& cameras) {
  focusOrigin(cameras);
  cameras.current.aimX = cameras.current.aimY = 0;
  cameras.current.aimZ = 100;
}

void focusOrigin(CameraState& cameras) {
  cameras.current.focusX = cameras.current.focusY = cameras.current.focusZ = 0;
}

void centreOn(CameraState& cameras, double x, double y, double z) {
  CameraSlot& c = cameras.current;
  const double dx = x - c.focusX, dy = y - c.focusY, dz = z - c.focusZ;
  c.focusX += dx, c.focusY += dy, c.focusZ += dz;
  c.aimX += dx, c.aimY += dy, c.aimZ += dz;
}

}  // namespace wf
