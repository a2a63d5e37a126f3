#pragma once
// Cameras: eight numbers each, a table of stored cameras, the current camera every frame renders,
// and the point transform that moves vertices into camera space on the processor.

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace wf {

inline constexpr int kCameraSlots = 255;
inline constexpr int kStoredCameraSlots = 254;  // slot 254 is never written to text

struct CameraSlot {
  double focusX = 0, focusY = 0, focusZ = 0;
  double aimX = 0, aimY = 0, aimZ = 100;
  double roll = 0;
  double scale = 1.0;
  bool operator==(const CameraSlot&) const = default;
};

enum class ViewMode { kNormal = 0, kUp = 1, kBottom = 2 };

struct ViewRotation {
  double cosA = 1, sinA = 0, cosB = 1, sinB = 0, cosC = 1, sinC = 0;
};

struct CameraState {
  std::array<CameraSlot, kCameraSlots> slots{};
  CameraSlot current;
  int currentSlot = 0;
  ViewMode viewMode = ViewMode::kNormal;
  ViewRotation rotation;  // derived from `current` before each scene rendering
};

// A camera-space point (x', y', z'); vertices store it as (x', z', y').
struct CameraPoint {
  double x, y, z;
};

ViewRotation deriveViewRotation(const CameraSlot& camera);

// World point in object position units. `applyScale` is false for overlay lines. `spriteOffset`
// is added after the rotation and before the view-mode swap (sprites face the viewer).
CameraPoint transformPoint(const CameraState& cameras, double x, double y, double z,
                           bool applyScale = true, const CameraPoint& spriteOffset = {0, 0, 0});

// Steps 3 to 6 of the transform alone: an offset in mesh units rotated into the view and swapped
// by the view mode (the axes overlay uses it without focus or scale).
CameraPoint rotateIntoView(const CameraState& cameras, double dx, double dy, double dz,
                           const CameraPoint& spriteOffset = {0, 0, 0});

CameraSlot interpolateCameras(const CameraSlot& a, const CameraSlot& b, double t);

// A slot from the eight numbers a camera line holds (scale in 64ths, focus, aim, roll in
// hundredths); the section reader and the header's reader share it.
CameraSlot cameraFromNumbers(const double (&v)[8]);

// "camera_", then one line per slot 0 to 253.
std::string writeCameraSection(const CameraState& cameras);
// The same 254 lines without the header, for the C header export.
std::string writeCameraLines(const CameraState& cameras);
// Reads slots 0 to 253 from behind the first "camera_" at or behind `position`; the current camera
// becomes slot 0. False when the text has no "camera_" (nothing changes then). Numbers missing at
// the end of the text read as 0, as the decimal conversion gives them.
bool readCameraSection(CameraState& cameras, std::string_view text, std::size_t position = 0);

}  // namespace wf
