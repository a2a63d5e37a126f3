/*
 * Derives a view rotation from a camera, takes points through it, and stores the camera table as
 * text. The transforms read cameras.rotation and never derive it, so after a change to the current
 * camera the result of deriveViewRotation must be stored there first. Writing and reading mirror
 * each other: cameraFromNumbers undoes the scaling that writeCameraLines applies.
 */
#include "geometry/camera.h"

#include <cmath>

#include "base/arithmetic.h"
#include "base/text_scan.h"

namespace wf {

ViewRotation deriveViewRotation(const CameraSlot& c) {
  // The vector runs from the aim to the focus, so points toward the aim get a negative z in the
  // view. If both coincide, the angles a and b are 0 and only the roll is left.
  const double dx = c.focusX - c.aimX, dy = c.focusY - c.aimY, dz = c.focusZ - c.aimZ;
  const double a = std::atan2(dx, dy);
  const double b = std::atan2(std::sqrt(dx * dx + dy * dy), dz);
  // The atan2 term cancels the twist of the first two turns, which keeps the world's y axis
  // upright in the view; the roll, in radians, comes on top.
  const double cc = std::atan2(-std::sin(a), std::cos(a) * std::cos(b)) + c.roll;
  return {std::cos(a), std::sin(a), std::cos(b), std::sin(b), std::cos(cc), std::sin(cc)};
}

CameraPoint transformPoint(const CameraState& cameras, double x, double y, double z,
                           bool applyScale, const CameraPoint& spriteOffset) {
  const CameraSlot& c = cameras.current;
  // Position units become mesh units here: a point 64 units from the focus lies at distance 1
  // before scaling.
  double dx = (x - c.focusX) / 64, dy = (y - c.focusY) / 64, dz = (z - c.focusZ) / 64;
  if (applyScale) {
    dx *= c.scale;
    dy *= c.scale;
    dz *= c.scale;
  }
  return rotateIntoView(cameras, dx, dy, dz, spriteOffset);
}

CameraPoint rotateIntoView(const CameraState& cameras, double dx, double dy, double dz,
                           const CameraPoint& spriteOffset) {
  const ViewRotation& r = cameras.rotation;
  const double t1 = r.cosA * dx - r.sinA * dy;
  const double t2 = r.cosA * dy + r.sinA * dx;
  const double u = r.cosB * t2 - r.sinB * dz;
  CameraPoint p{r.cosC * t1 - r.sinC * u + spriteOffset.x,
                r.cosC * u + r.sinC * t1 + spriteOffset.y,
                r.cosB * dz + r.sinB * t2 + spriteOffset.z};
  // For example, (1, 2, 3) becomes (1, -3, 2) in the up view and (1, 3, -2) in the bottom view.
  if (cameras.viewMode == ViewMode::kUp) {
    p = {p.x, -p.z, p.y};
  } else if (cameras.viewMode == ViewMode::kBottom) {
    p = {p.x, p.z, -p.y};
  }
  return p;
}

CameraSlot interpolateCameras(const CameraSlot& a, const CameraSlot& b, double t) {
  // The roll is mixed as a plain number, so going from 6 to 0 radians turns back through 3 instead
  // of taking the short way round.
  auto mix = [t](double p, double q) { return (1 - t) * p + t * q; };
  return {mix(a.focusX, b.focusX), mix(a.focusY, b.focusY), mix(a.focusZ, b.focusZ),
          mix(a.aimX, b.aimX),     mix(a.aimY, b.aimY),     mix(a.aimZ, b.aimZ),
          mix(a.roll, b.roll),     mix(a.scale, b.scale)};
}

std::string writeCameraLines(const CameraState& cameras) {
  std::string out;
  for (int i = 0; i < kStoredCameraSlots; ++i) {
    const CameraSlot& c = cameras.slots[i];
    // A roll read as n / 100 times 100 can land a hair below n; truncated, each save would turn
    // it by a hundredth. Within a millionth of a whole number it counts as that number.
    const double roll = c.roll * 100 + std::copysign(1e-6, c.roll);
    // The order must match the indices in cameraFromNumbers. Fractions are cut off: a focus of
    // 10.9 is stored as 10, while a scale of 1 is stored as 64.
    for (double v : {c.scale * 64, c.focusX, c.focusY, c.focusZ, c.aimX, c.aimY, c.aimZ, roll}) {
      out += std::to_string(truncToInt(v));
      out += ',';
    }
    out += '\n';
  }
  return out;
}

std::string writeCameraSection(const CameraState& cameras) {
  return "camera_\n" + writeCameraLines(cameras);
}

CameraSlot cameraFromNumbers(const double (&v)[8]) {
  return {v[1], v[2], v[3], v[4], v[5], v[6], v[7] / 100, v[0] / 64};
}

bool readCameraSection(CameraState& cameras, std::string_view text, std::size_t position) {
  const std::size_t marker = text.find("camera_", position);
  if (marker == kNotFound) return false;
  std::size_t at = marker + 7;
  for (int i = 0; i < kStoredCameraSlots; ++i) {
    double values[8];
    for (int k = 0; k < 8; ++k) {
      if (k > 0) {
        const std::size_t comma = text.find(',', at);
        at = comma == kNotFound ? text.size() : comma + 1;
      }
      values[k] = scanNumber(text, at).value;
    }
    cameras.slots[i] = cameraFromNumbers(values);
    const std::size_t comma = text.find(',', at);
    // The eighth number has a comma behind it as well, so 2 steps over that comma and the line
    // break.
    at = comma == kNotFound ? text.size() : comma + 2;
  }
  cameras.currentSlot = 0;
  cameras.current = cameras.slots[0];
  return true;
}

}  // namespace wf
