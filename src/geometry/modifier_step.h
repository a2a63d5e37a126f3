#pragma once
// What one modifier entry works on, shared by the files of the modifier families: the point, the
// entry's decoded (and animated) centre, radius and force, the distance to the centre, and the
// state of the build and of the list's animation.

#include <array>
#include <cmath>
#include <cstdint>
#include <numbers>

#include "base/arithmetic.h"
#include "geometry/build_state.h"
#include "geometry/modifiers.h"
#include "geometry/repeated_calls.h"
#include "geometry/scene.h"

namespace wf::modifier {

inline constexpr double kDegree = std::numbers::pi / 180;

// Animation of the five decoded parameters, in the order C.x, C.y, C.z, r, F.
struct Animation {
  std::array<double, 5> speed{}, phase{}, amplitude{};
  int mode = 0;
  bool active = false;  // an amplitude entry has run

  void animate(std::array<double, 5>& q, double clock) const {
    if (!active) return;
    for (int k = 0; k < 5; ++k) {
      const double a = amplitude[k];
      if (mode == 2) {
        const double factor = k < 3 ? 256 : 1.40625;
        const int w = truncToInt(clock * speed[k] * 64 + phase[k] * factor) & 0xffff;
        q[k] = q[k] + a / 64 * (w / 32768.0 - 1);
      } else {
        const double s = std::sin(1.40625 * phase[k] * kDegree + clock * speed[k] / 256);
        q[k] = q[k] + (mode == 1 ? std::fabs(s) : s) * a / 64;
      }
    }
  }
};

// What an animation entry sets up for the entries behind it; other kinds set up nothing.
inline void setUpAnimation(Animation& anim, const Modifier& m) {
  const std::array<double, 5> values = {double(m.x), double(m.y), double(m.z), double(m.p2),
                                        double(m.p1)};
  switch (m.kind) {
    case kModAnimaSpeed:
      anim.speed = values;
      break;
    case kModAnimaPhase:
      anim.phase = values;
      break;
    case kModAnimaSin:
    case kModAnimaAbsSin:
    case kModAnimaCycle:
      anim.amplitude = values;
      anim.mode = m.kind - kModAnimaSin;
      anim.active = true;
      break;
    default:
      break;
  }
}

// The entry's centre, radius and force (in that order: C.x, C.y, C.z, r, F) as the list's
// animation so far moves them at `clock`.
inline std::array<double, 5> decodeEntry(const Modifier& m, const Animation& anim, double clock) {
  std::array<double, 5> q = {m.x / 64.0, m.y / 64.0, m.z / 64.0, m.p2 / 64.0, m.p1 / 64.0};
  anim.animate(q, clock);
  return q;
}

using Point = std::array<double, 3>;
enum Axis { kX = 0, kY = 1, kZ = 2 };

// Rotates components (a, b) of `d` by the angle whose cosine and sine are `cs`:
// a' = c a - s b, b' = s a + c b.
inline Point rotated(Point d, int a, int b, const std::array<double, 2>& cs) {
  const double da = d[a], db = d[b];
  d[a] = cs[0] * da - cs[1] * db;
  d[b] = cs[1] * da + cs[0] * db;
  return d;
}

// The angle of the whole-object rotations: a quarter turn per unit of force.
inline double globalTurn(double force) {
  return 90 * force * kDegree;
}

inline Point plus(const Point& p, const Point& q) {
  return {p[0] + q[0], p[1] + q[1], p[2] + q[2]};
}
inline Point minus(const Point& p, const Point& q) {
  return {p[0] - q[0], p[1] - q[1], p[2] - q[2]};
}

struct Step {
  BuildState& st;
  const SceneObject& o;  // the object whose list runs
  const Modifier& m;
  Point& p;  // the point; the kind moves it
  Point c;   // centre, radius and force: the entry's numbers / 64, animated
  double r, f;
  Point d;  // p - c
  double dist;
  bool inside;     // dist < |r|
  uint8_t& flag;   // the selection flag of (i, j)
  double X, Y, Z;  // the point as the kind found it
  Animation& anim;
  // The entry's remembered calls when the list was decoded for the build, else null.
  EntryRepeats* repeats = nullptr;

  // The kind's sines (k = 0, 1) and the cosine and sine of its turn, through `repeats`.
  double sine(int k, double x) const { return repeats ? repeats->sine[k](x) : std::sin(x); }
  std::array<double, 2> cosSin(double gamma) const {
    if (repeats) return repeats->turn(gamma);
    return {std::cos(gamma), std::sin(gamma)};
  }
};

// One entry run along the points of a row, or on one point: what every point shares.
struct RowStep {
  BuildState& st;
  const SceneObject& o;  // the object whose list runs
  const Modifier& m;
  const std::array<double, 5>& q;  // centre, radius and force, decoded and animated
  Animation& anim;
  EntryRepeats* repeats;
  // The built object's position while the list works in scene coordinates, else null.
  const Point* builtOffset;
  RowPoints& row;
};

// What an entry of this kind does to the points of a row: the kind's function, inlined into
// the loop over the points. Defined in modifier_row.h, made in the file of each family.
template <void (*Apply)(Step&)>
void applyAlongRow(const RowStep& step);

// The families of kinds, each a file of its own; each kind of a family is a function of its own.
template <int Kind>
void applyDeformation(Step& step);  // around a centre: breath, twist, bend, rotate, waves, ...
template <int Kind>
void applyGlobal(Step& step);  // whole-object rotations, flips, zooms, trapezes, skews
template <int Kind>
void applySelection(Step& step);  // the selection flag
template <int Kind>
void applyTextureMapping(Step& step);  // texture coordinates
template <int Kind>
void applyAnimation(Step& step);  // animation set-up, the time scale and "empty"

enum class Family { kDeformation, kGlobal, kSelection, kTextureMapping, kAnimation };

// The kinds that set the selection flag; they also run on unselected points.
constexpr bool isSelectionKind(int kind) {
  return kind >= kModSelectionAdd && kind <= kModNewSelection;
}

// The kinds that look at the distance to the entry's centre or at whether the point is within
// the radius; the others (the limiter, move, the waves, the selections that ignore the centre)
// are spared the square root.
constexpr bool usesDistance(int kind) {
  switch (kind) {
    case kModBreath:
    case kModTwistX:
    case kModTwistY:
    case kModTwistZ:
    case kModSinBendX:
    case kModSinBendY:
    case kModSinBendZ:
    case kModRotateX:
    case kModRotateY:
    case kModRotateZ:
    case kModExtract:
    case kModZoomXyz:
    case kModBendX:
    case kModBendY:
    case kModBendZ:
    case kModErchInBottle:
    case kModSelectionAdd:
    case kModSelectionSubtract:
    case kModNewSelection:
      return true;
    default:
      return false;
  }
}

constexpr Family familyOf(int kind) {
  const bool global = (kind >= kModGlRotateX && kind <= kModGlFlipZ) ||
                      (kind >= kModGlZoomXyz && kind <= kModGlSkewZ);
  if (global) return Family::kGlobal;
  if (isSelectionKind(kind)) return Family::kSelection;
  if (kind >= kModTxRotate && kind <= kModTxMoveUv) return Family::kTextureMapping;
  if (kind >= kModEmpty) return Family::kAnimation;
  return Family::kDeformation;
}

}  // namespace wf::modifier
