// Modifier kinds that act on the whole object: global rotations, flips, zooms, trapezes and skews.

#include <algorithm>
#include <cmath>

#include "geometry/modifier_row.h"

namespace wf::modifier {
namespace {
// The trapeze and skew kinds divide by (size + 1). A size of -1 would turn every point of the
// object into NaN or infinity; there the term is 0 and the object stays undeformed.
double overSize(double numerator, int size) {
  return size == -1 ? 0 : numerator / (size + 1);
}
}  // namespace

template <int Kind>
void applyGlobal(Step& step) {
  [[maybe_unused]] auto& [st, o, m, p, c, r, f, d, dist, inside, flag, X, Y, Z, anim, repeats] =
      step;
  // Through `step`: a lambda may not name the structured bindings above in every compiler.
  auto turned = [&step](int a, int b) {
    return rotated(step.p, a, b, step.cosSin(globalTurn(step.f)));
  };
  switch (Kind) {
    case kModGlRotateX:
      p = turned(kZ, kY);
      break;
    case kModGlRotateY:
      p = turned(kZ, kX);
      break;
    case kModGlRotateZ:
      p = turned(kX, kY);
      break;
    case kModGlFlipX:
      p[0] = -X;
      break;
    case kModGlFlipY:
      p[1] = -Y;
      break;
    case kModGlFlipZ:
      p[2] = -Z;
      break;
    case kModGlZoomXyz:
      p = {X * f, Y * f, Z * f};
      break;
    case kModGlZoomX:
      p[0] = X * f;
      break;
    case kModGlZoomY:
      p[1] = Y * f;
      break;
    case kModGlZoomZ:
      p[2] = Z * f;
      break;
    case kModGlTrapezeY:
      p[0] = X * (1 + overSize(33 * f * Y, o.sizeY));
      p[2] = Z * (1 + overSize(33 * r * Y, o.sizeY));
      break;
    case kModGlTrapezeX:
      p[1] = Y * (1 + overSize(33 * f * X, o.sizeX));
      p[2] = Z * (1 + overSize(33 * r * X, o.sizeX));
      break;
    case kModGlTrapezeZ:
      p[1] = Y * (1 + overSize(33 * f * Z, o.sizeZ));
      p[0] = X * (1 + overSize(33 * r * Z, o.sizeZ));
      break;
    case kModGlSkewX:
      p[0] = X + overSize(33 * f * Y, o.sizeY);
      break;
    case kModGlSkewY:
      p[1] = Y + overSize(33 * f * X, o.sizeX);
      break;
    case kModGlSkewZ:
      p[2] = Z + overSize(33 * f * Y, o.sizeZ);
      break;
    default:
      break;
  }
}

// Each kind is a function of its own, so an intro links only the kinds its pack uses.
template void applyAlongRow<&applyGlobal<kModGlRotateX>>(const RowStep&);
template void applyAlongRow<&applyGlobal<kModGlRotateY>>(const RowStep&);
template void applyAlongRow<&applyGlobal<kModGlRotateZ>>(const RowStep&);
template void applyAlongRow<&applyGlobal<kModGlFlipX>>(const RowStep&);
template void applyAlongRow<&applyGlobal<kModGlFlipY>>(const RowStep&);
template void applyAlongRow<&applyGlobal<kModGlFlipZ>>(const RowStep&);
template void applyAlongRow<&applyGlobal<kModGlZoomXyz>>(const RowStep&);
template void applyAlongRow<&applyGlobal<kModGlZoomX>>(const RowStep&);
template void applyAlongRow<&applyGlobal<kModGlZoomY>>(const RowStep&);
template void applyAlongRow<&applyGlobal<kModGlZoomZ>>(const RowStep&);
template void applyAlongRow<&applyGlobal<kModGlTrapezeY>>(const RowStep&);
template void applyAlongRow<&applyGlobal<kModGlTrapezeX>>(const RowStep&);
template void applyAlongRow<&applyGlobal<kModGlTrapezeZ>>(const RowStep&);
template void applyAlongRow<&applyGlobal<kModGlSkewX>>(const RowStep&);
template void applyAlongRow<&applyGlobal<kModGlSkewY>>(const RowStep&);
template void applyAlongRow<&applyGlobal<kModGlSkewZ>>(const RowStep&);

}  // namespace wf::modifier
