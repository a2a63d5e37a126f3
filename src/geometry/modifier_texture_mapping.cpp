// Modifier kinds that change the texture coordinates u and v.

#include <algorithm>
#include <cmath>

#include "geometry/modifier_row.h"

namespace wf::modifier {

template <int Kind>
void applyTextureMapping(Step& step) {
  [[maybe_unused]] auto& [st, o, m, p, c, r, f, d, dist, inside, flag, X, Y, Z, anim, repeats] =
      step;
  switch (Kind) {
    // For the three kinds named here, only the face whose number equals r turns, so without
    // animation face 2 needs p2 = 128. Other kinds turn on every face.
    case kModTxRotate:
      // tx.rotate
      if ((o.kind != kPostprocessor && o.kind != kZbufCleaner && o.kind != kTorus) ||
          st.face == r) {
        // The turn is about texture origin (0, 0), a quarter turn per unit of f: with f = 1, (1,
        // 0) becomes (0, 1).
        const auto [cosG, sinG] = step.cosSin(90 * f * kDegree);
        // Both old values are kept because the new v still needs the old u.
        const double u = st.u, v = st.v;
        st.u = cosG * u - sinG * v;
        st.v = sinG * u + cosG * v;
      }
      break;
    case kModTxWaves: {
      // The phase follows the grid position, not u and v. At i = nV and j = nU with r = 1 it is 32
      // * 1.40625 = 45 degrees.
      const double a = (16 * st.i / st.nV + 16 * st.j / st.nU) * 1.40625 * r * kDegree;
      st.u = st.u + f / 8 * std::sin(a);
      st.v = st.v + f / 8 * std::cos(a);
      break;
    }
    case kModTxRadWaves:
    case kModTxRadWavesZoom: {
      // Distance from the texture centre (0.5, 0.5), taken before either coordinate changes.
      const double rho = std::sqrt((st.u - 0.5) * (st.u - 0.5) + (st.v - 0.5) * (st.v - 0.5));
      if (Kind == kModTxRadWaves) {
        const double a = 32 * rho * 1.40625 * r * kDegree;
        st.u = st.u + f / 8 * std::sin(a);
        st.v = st.v + f / 8 * std::cos(a);
      } else {
        // Here r * rho is in radians, without the degree factor. With f = 1 the scale stays within
        // 0.875 to 1.125.
        const double w = 1 + f / 8 * std::sin(r * rho);
        st.u = 0.5 + (st.u - 0.5) * w;
        st.v = 0.5 + (st.v - 0.5) * w;
      }
      break;
    }
    case kModTxWavesU:
      st.u = st.u + f / 8 * std::sin((32 * st.j / st.nU) * 1.40625 * r * kDegree);
      break;
    case kModTxWavesV:
      st.v = st.v + f / 8 * std::cos((32 * st.i / st.nV) * 1.40625 * r * kDegree);
      break;
    case kModFrontMappingXy:
      // Replaces the earlier coordinates with the point's position; a factor of 2 maps one unit to
      // one unit.
      st.u = X * r / 2, st.v = Y * f / 2;
      break;
    case kModFrontMappingXz:
      st.u = X * r / 2, st.v = Z * f / 2;
      break;
    case kModFrontMappingYz:
      st.u = Y * r / 2, st.v = Z * f / 2;
      break;
    case kModTxZoomUv:
      // Scales about 0, so r = 2 leaves u unchanged.
      st.u = st.u * r / 2, st.v = st.v * f / 2;
      break;
    case kModTxMoveUv:
      st.u = st.u + r / 2, st.v = st.v + f / 2;
      break;
    default:
      break;
  }
}

// Each kind is a function of its own, so an intro links only the kinds its pack uses.
template void applyAlongRow<&applyTextureMapping<kModTxRotate>>(const RowStep&);
template void applyAlongRow<&applyTextureMapping<kModTxWaves>>(const RowStep&);
template void applyAlongRow<&applyTextureMapping<kModTxRadWaves>>(const RowStep&);
template void applyAlongRow<&applyTextureMapping<kModTxRadWavesZoom>>(const RowStep&);
template void applyAlongRow<&applyTextureMapping<kModTxWavesU>>(const RowStep&);
template void applyAlongRow<&applyTextureMapping<kModTxWavesV>>(const RowStep&);
template void applyAlongRow<&applyTextureMapping<kModFrontMappingXy>>(const RowStep&);
template void applyAlongRow<&applyTextureMapping<kModFrontMappingXz>>(const RowStep&);
template void applyAlongRow<&applyTextureMapping<kModFrontMappingYz>>(const RowStep&);
template void applyAlongRow<&applyTextureMapping<kModTxZoomUv>>(const RowStep&);
template void applyAlongRow<&applyTextureMapping<kModTxMoveUv>>(const RowStep&);

}  // namespace wf::modifier
