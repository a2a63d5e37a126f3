// Modifier kinds that move the point around the entry's centre: breath, limiter, twists, sin-bends,
// rotations, extract, zoom, bends, the bottle kinds, move and the waves.

#include <algorithm>
#include <cmath>

#include "geometry/modifier_row.h"

namespace wf::modifier {

// Results go into p, which the row loop stores back. d is the point relative to the centre c, and
// inside requires dist < |r|, so a radius of 0 switches off the kinds that test it. Several kinds
// use r or c as something other than a radius or centre. A new kind also needs an instantiation
// below.
template <int Kind>
void applyDeformation(Step& step) {
  [[maybe_unused]] auto& [st, o, m, p, c, r, f, d, dist, inside, flag, X, Y, Z, anim, repeats] =
      step;
  switch (Kind) {
    case kModBreath:
      // breath/exhalation
      if (inside) {
        Point target;
        // A positive radius pushes the target out to about the sphere's surface. The 0.05 keeps
        // the division finite at the centre, and the lower bound of 1 stops points near the rim
        // from being pulled in. With r = 100 and dist = 49.95, k is 2.
        if (r > 0) {
          const double k = std::max(1.0, r / (dist + 0.05));
          target = {c[0] + k * d[0], c[1] + k * d[1], c[2] + k * d[2]};
        } else {
          // A negative radius pulls toward the centre, more strongly the closer the point is: r =
          // -100 and dist = 50 give t = 0.125. Being inside rules out r = 0 here.
          const double t = std::pow(dist / std::fabs(r), 3);
          for (int a = 0; a < 3; ++a) target[a] = t * p[a] + (1 - t) * c[a];
        }
        // f = 0 leaves the point, 0.5 puts it on the target and 1 carries it as far beyond.
        for (int a = 0; a < 3; ++a) p[a] = (1 - 2 * f) * p[a] + 2 * f * target[a];
      }
      break;
    case kModLimiter: {  // limiter
      // The limit is a box, not a sphere, and applies without an inside test. The absolute value
      // keeps clamp's lower bound from exceeding its upper one.
      const double a = std::fabs(r);
      for (int k = 0; k < 3; ++k) p[k] = std::clamp(p[k], c[k] - a, c[k] + a);
      break;
    }
    case kModTwistX:
    case kModTwistY:
    case kModTwistZ:
    case kModRotateX:
    case kModRotateY:
    case kModRotateZ: {  // twist and rotate
      if (!inside) break;
      // A twist's angle varies with the distance from the centre; a rotation turns all points
      // inside by the same angle, 45 degrees for f = 0.5. The comparison relies on the twist kinds
      // being numbered before the rotate kinds.
      const double gamma =
          Kind <= kModTwistZ ? f * step.sine(0, (r - dist) * 80 * kDegree) : 90 * f * kDegree;
      // This works only while each rotate kind's number is a multiple of six above the twist kind
      // of the same axis.
      const int axis = (Kind - kModTwistX) % 6;  // 0 x, 1 y, 2 z
      const auto cs = step.cosSin(gamma);
      p = plus(c, axis == 0   ? rotated(d, kZ, kY, cs)
                  : axis == 1 ? rotated(d, kZ, kX, cs)
                              : rotated(d, kX, kY, cs));
      break;
    }
    case kModSinBendX:
    case kModSinBendY:
    case kModSinBendZ: {  // sin-bend
      if (!inside) break;
      // All three kinds take the angle from the X offset; the kind only selects the plane of the
      // turn.
      const double gamma = f * step.sine(0, d[0] * 80 * kDegree);
      const auto cs = step.cosSin(gamma);
      p = plus(c, Kind == kModSinBendX   ? rotated(d, kX, kZ, cs)
                  : Kind == kModSinBendY ? rotated(d, kX, kY, cs)
                                         : rotated(d, kZ, kY, cs));
      break;
    }
    case kModExtract:
      // extract
      if (inside) {
        // Scales the offset from the centre in 256ths: f = 256 leaves the point, 0 puts it on the
        // centre.
        for (int a = 0; a < 3; ++a) p[a] = c[a] + d[a] * f / 256;
      }
      break;
    case kModZoomXyz:
      // The centre only decides which points are affected; the scaling is about the coordinate
      // origin.
      if (inside) p = {X * f, Y * f, Z * f};
      break;
    case kModBendX:
    case kModBendY:
    case kModBendZ: {  // bend
      if (!inside) break;
      const double along = Kind == kModBendX ? d[0] : d[1];
      // r counts twice here, as the radius of the inside test and as the frequency of the bend
      // along the axis.
      const double gamma = 3 * f * step.sine(0, 4 * r * along * kDegree);
      const auto cs = step.cosSin(gamma);
      p = plus(c, Kind == kModBendX   ? rotated(d, kX, kZ, cs)
                  : Kind == kModBendY ? rotated(d, kX, kY, cs)
                                      : rotated(d, kZ, kY, cs));
      break;
    }
    case kModErchInBottle:
      // The lift grows with the squared distance from the Y axis: X = 3, Z = 4 and f = 2 add 25.
      if (inside) p[1] = Y + (X * X + Z * Z) * f / 2;
      break;
    case kModErchInBottle2: {
      const double s = Y + c[1];
      // Dividing by s would blow up near 0, so points with |s| below 1 are left alone. There is no
      // radius test. With X = 3, Z = 4, f = 2 and s = 5 the lift is 5.
      if (std::fabs(s) >= 1) p[1] = Y + (X * X + Z * Z) * f / (2 * s);
      break;
    }
    case kModMove:
      // The centre serves as the displacement; the radius plays no part.
      p = plus(p, c);
      break;
    case kModIsGlWaves1:
    case kModIsGlWaves2: {
      // The phase comes from the grid position, not from the point's coordinates. The second kind
      // counts columns from the other side, so its waves run along the other diagonal.
      const double across = Kind == kModIsGlWaves1 ? st.j : st.nU - st.j;
      // From one grid corner to the opposite one the phase grows by 32 * 1.40625 * r = 45 * r
      // degrees, so r = 8 gives one full turn.
      const double a = (16 * st.i / st.nV + 16 * across / st.nU) * 1.40625 * r * kDegree;
      p[0] = X + f * std::sin(a);
      p[1] = Y + f * std::cos(a);
      break;
    }
    case kModGlWaves:
      // Two waves are added, along X and along Z: c[0] and c[2] are their frequencies, f and r
      // their amplitudes.
      p[1] = Y + f / 2 * step.sine(0, 32 * c[0] * X) + r / 2 * step.sine(1, 32 * c[2] * Z);
      break;
    case kModGlRadWaves:
      // Distance is measured in the X-Z plane only, so the waves form rings around the vertical
      // line through the centre, with r as frequency.
      p[1] = Y + f * step.sine(0, r * std::sqrt(d[0] * d[0] + d[2] * d[2]));
      break;
    default:
      break;
  }
}

// Each kind is a function of its own, so an intro links only the kinds its pack uses.
template void applyAlongRow<&applyDeformation<kModBreath>>(const RowStep&);
template void applyAlongRow<&applyDeformation<kModLimiter>>(const RowStep&);
template void applyAlongRow<&applyDeformation<kModTwistX>>(const RowStep&);
template void applyAlongRow<&applyDeformation<kModTwistY>>(const RowStep&);
template void applyAlongRow<&applyDeformation<kModTwistZ>>(const RowStep&);
template void applyAlongRow<&applyDeformation<kModRotateX>>(const RowStep&);
template void applyAlongRow<&applyDeformation<kModRotateY>>(const RowStep&);
template void applyAlongRow<&applyDeformation<kModRotateZ>>(const RowStep&);
template void applyAlongRow<&applyDeformation<kModSinBendX>>(const RowStep&);
template void applyAlongRow<&applyDeformation<kModSinBendY>>(const RowStep&);
template void applyAlongRow<&applyDeformation<kModSinBendZ>>(const RowStep&);
template void applyAlongRow<&applyDeformation<kModExtract>>(const RowStep&);
template void applyAlongRow<&applyDeformation<kModZoomXyz>>(const RowStep&);
template void applyAlongRow<&applyDeformation<kModBendX>>(const RowStep&);
template void applyAlongRow<&applyDeformation<kModBendY>>(const RowStep&);
template void applyAlongRow<&applyDeformation<kModBendZ>>(const RowStep&);
template void applyAlongRow<&applyDeformation<kModErchInBottle>>(const RowStep&);
template void applyAlongRow<&applyDeformation<kModErchInBottle2>>(const RowStep&);
template void applyAlongRow<&applyDeformation<kModMove>>(const RowStep&);
template void applyAlongRow<&applyDeformation<kModIsGlWaves1>>(const RowStep&);
template void applyAlongRow<&applyDeformation<kModIsGlWaves2>>(const RowStep&);
template void applyAlongRow<&applyDeformation<kModGlWaves>>(const RowStep&);
template void applyAlongRow<&applyDeformation<kModGlRadWaves>>(const RowStep&);

}  // namespace wf::modifier
