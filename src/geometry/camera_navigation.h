#pragma once
// How the 3D view flies the current camera and keeps its slots: arrow-key moves whose step grows
// while a key repeats, the four side views, the slot commands and the zoom presets. The view's
// angle and step are the view's own; the camera state is the workspace's.

#include <cstdint>

#include "geometry/camera.h"

namespace wf {

struct CameraNavigation {
  static constexpr double kStartStep = 10.0;
  static constexpr double kReleasedStep = 3.0;
  static constexpr double kStepGrowth = 1.05;

  double angleXz = 0;  // degrees, 0 to 360
  double step = kStartStep;
};

enum class CameraMove { kLeft, kRight, kUp, kDown };

// Moves focus and aim together by one step (Up and Down along z in Z mode); the step then grows.
void moveCamera(CameraState& cameras, CameraNavigation& nav, CameraMove move, bool zMode);
// Keys 1 to 4: look from angle 0, 90, 180 or 270 degrees, level, unrolled.
void lookFromSide(CameraState& cameras, CameraNavigation& nav, int side);
// The camera looks at angle `angleXz` and tilts by `m` (the mouse look with Ctrl).
void lookAt(CameraState& cameras, double angleXz, double m);

// Key 5: the next view mode (normal, up, bottom). Key 6: focus at the origin, aim 100 units along
// +z. Key 7: focus at the origin, the aim where it was. Key C: focus and aim move together until
// the focus is at (x, y, z), the selected object's position.
void nextViewMode(CameraState& cameras);
void resetCamera(CameraState& cameras);
void focusOrigin(CameraState& cameras);
void centreOn(CameraState& cameras, double x, double y, double z);

// Slot commands; each keeps the index within 0 .. 254.
void writeCameraToSlot(CameraState& cameras);
void nextCamera(CameraState& cameras);
void previousCamera(CameraState& cameras);
// "N": the current camera goes into this slot and the next, and the next becomes current.
void writeCameraAndAdvance(CameraState& cameras);
// The slot a slide goes to (-1: none), and the camera at fraction t of the way there.
int slideTarget(const CameraState& cameras, bool forward);
CameraSlot slideCamera(const CameraState& cameras, int target, double t);
void finishSlide(CameraState& cameras, int target);

// Dragging an object or a modifier centre with the mouse: the pointer moved by (dx, dy) pixels
// in a view looking at `angleXz` degrees moves it along the view's horizontal and up the screen,
// or into it in Z mode (the bottom view turns the screen's vertical round). One pixel is one
// position unit.
struct DragOffset {
  double x, y, z;
};
DragOffset dragOffset(double angleXz, bool zMode, bool bottomView, double dx, double dy);
// A dragged coordinate as stored: truncated toward zero and kept within +-limit.
int16_t draggedPosition(double from, double by, int limit);

// The zoom presets of Ctrl+1 to Ctrl+4 and the wheel's limits.
inline constexpr double kZoomPresets[] = {255.0 / 64, 2.0, 1.0, 1.0 / 32};
inline constexpr double kMinScale = 1.0 / 64, kMaxScale = 255.0 / 64;
void zoomCamera(CameraState& cameras, double by);

}  // namespace wf
