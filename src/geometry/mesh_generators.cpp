// The generators of the object kinds: each sets the build's point (X, Y, Z) in object position
// units from the grid position, the angles and the object's sizes.

#include <cmath>
#include <numbers>

#include "geometry/mesh_generator_dispatch.h"

namespace wf {

namespace {

// The heights an object's material displaces its surface by. The depth is set even when there is
// no texture; at() then gives 0, so a product of the two leaves the base shape.
struct HeightMap {
  const TextureCopy* texture = nullptr;  // null: no heights (not a kind-0 texture)
  int depth = 0;

  // The blue byte at grid point (i, j); column nU reads column 0 and row nV row 0.
  int at(const BuildState& st) const {
    // Without a texture the height is 0, which lets the landscape kinds on solids call at()
    // unconditionally.
    if (!texture) return 0;
    // The closing row and column repeat the first ones, so both sides of a seam are displaced
    // equally and a closed shape stays closed. With nV = 16, rows 0 and 16 both read texture row
    // 0.
    const int i = static_cast<int>(st.i) == static_cast<int>(st.nV) ? 0 : static_cast<int>(st.i);
    const int j = static_cast<int>(st.j) == static_cast<int>(st.nU) ? 0 : static_cast<int>(st.j);
    return texture->heightAt(i, j);
  }
};

// Looks up the displacement of the object's material. o.material is used as an index directly and
// must lie within the material table; displaceMap may be out of range, and the map then has no
// texture. The result points into sources, so it must not outlive them.
HeightMap heightMapOf(const MeshSources& sources, const SceneObject& o) {
  const Material& m = sources.materials.materials[o.material];
  HeightMap map;
  map.depth = m.displaceDepth;
  // Only a normal texture holds uploaded pixels; an index outside the table has none.
  if (m.displaceMap >= 0 && m.displaceMap < kDeviceTextureCount) {
    const TextureCopy& t = sources.textures.textures[m.displaceMap];
    if (t.kind == kKindNormal) map.texture = &t;
  }
  return map;
}

// The angles of the point being built, from the grid's trigonometry cache.
struct Angles {
  const GridTrig& t;
  int i, j;
  // The angle around the shape depends on the column alone; the row i serves the ring tables.
  double cosA() const { return t.cosAlpha[j]; }
  double sinA() const { return t.sinAlpha[j]; }
};

// The caller chooses how far T runs: from 0 to 180 degrees the points go from the pole at +sz to
// the one at -sz, and from 0 to 90 they stop at the equator.
void sphere(BuildState& st, double sx, double sy, double sz, double sinT, double cosT,
            const Angles& a) {
  st.X = sx * a.cosA() * sinT;
  st.Y = sy * a.sinA() * sinT;
  st.Z = sz * cosT;
}

// Each row is an ellipse at one Z: beta 0 gives -sz, 180 gives 0 and 360 gives +sz. Sine goes to X
// and cosine to Y, the reverse of sphere().
void tube(BuildState& st, double sx, double sy, double sz, const Angles& a) {
  st.X = sx * a.sinA();
  st.Y = sy * a.cosA();
  st.Z = sz * st.beta / 180 - sz;
}

// Takes a flat square of -180 .. 180 in A and B, puts it at distance r from the centre and turns
// it onto the current face. Since 180 stands for the full size, r = 180 gives a closed box, and
// another r shifts the face along its normal only.
void cube(BuildState& st, double sx, double sy, double sz, double r, const Angles& a) {
  const double A = st.alpha - 180, B = st.beta - 180;
  const double c = a.t.cosFace, s = a.t.sinFace;
  double X, Y, Z;
  // Faces 0 to 3 are turned about the Y axis, the remaining ones about the X axis.
  if (st.face < 4) {
    X = c * A - s * r;
    Y = B;
    Z = s * A + c * r;
  } else {
    X = A;
    Y = s * r + c * B;
    Z = c * r - s * B;
  }
  // Scales 180 to the object's size and mirrors all three axes. With c = 1, s = 0, r = 180 and
  // alpha = 360, X is 180 and the point lands at -sx.
  st.X = -sx * X / 180;
  st.Y = -sy * Y / 180;
  st.Z = -sz * Z / 180;
}

// sz is the radius of the ring around the X axis; sx and sy are the tube's thickness in 64ths of
// it, and e thickens both. With sy = 16, e = 0 and sz = 100, rho runs from 0.75 to 1.25, so the
// ring reaches from 75 to 125.
void torus(BuildState& st, double sx, double sy, double sz, double e, const Angles& a) {
  const double rho = 1 + (sy + e) * a.cosA() / 64;
  st.X = -(sx + e) * a.sinA() * sz / 64;
  st.Y = -rho * sz * a.t.cosRing[a.i];
  st.Z = rho * sz * a.t.sinRing[a.i];
}

// Uses the modifier list as a path: entry i moves ring i by its x, y and z and scales its
// cross-section by p2 / 256, so 256 keeps the size and 128 halves it.
void tubeLoft(BuildState& st, const ModifierList& path, double sx, double sy, double sz,
              const Angles& a) {
  tube(st, sx, sy, sz, a);
  // Rings beyond the list stay where the plain tube has them.
  if (a.i >= path.count) return;
  const Modifier& m = path.entries[a.i];
  st.X = m.x + m.p2 * st.X / 256;
  st.Y = m.y + m.p2 * st.Y / 256;
  st.Z = m.z + st.Z;
}

// Like tubeLoft, but each ring is also tilted in the Y-Z plane to follow the path's direction. The
// ring is built flat at Z = 0 first, because the tilt has to turn it before its place along the
// tube is added.
void tubeLoft2(BuildState& st, const ModifierList& path, double sx, double sy, double sz,
               const Angles& a) {
  st.X = sx * a.sinA();
  st.Y = sy * a.cosA();
  st.Z = 0;
  const int ring = a.i;
  if (ring >= path.count) return;
  const Modifier& p = path.entries[ring];
  const double x = p.p2 * st.X / 256;
  double yr = p.p2 * st.Y / 256;
  double z = 0;
  if (ring > 0 && ring < st.nV) {
    // The entry after the last one may lie past the list's end; a full list has none, and the
    // ring's own entry stands in for it.
    const Modifier& before = path.entries[ring - 1];
    const Modifier& after = ring + 1 < kMaxModifiers ? path.entries[ring + 1] : p;
    // The tilt is the mean of the directions into and out of this entry. With (y, z) going from
    // (0, 0) to (0, 10) to (10, 20), the directions are 0 and 45 degrees and the tilt is 22.5.
    st.loftTilt =
        (std::atan2(p.y - before.y, p.z - before.z) + std::atan2(after.y - p.y, after.z - p.z)) / 2;
  }
  // Ring 0 has no tilt; the last ring keeps the tilt last computed, in this build or before.
  if (ring > 0) {
    // z has to be taken before yr is overwritten, as both need the untilted value. At 45 degrees a
    // yr of 10 becomes z = -7.07 and yr = 7.07.
    z = -std::sin(st.loftTilt) * yr;
    yr = std::cos(st.loftTilt) * yr;
  }
  st.X = p.x + x;
  st.Y = p.y + yr;
  st.Z = sz * st.beta / 180 + z - sz + p.z;
}

}  // namespace

// Kind is a compile-time constant, so an instantiation needs just its own case of the switch. The
// definition is visible in this file alone: a new kind needs a case here and an explicit
// instantiation below, or the table that names it will not link.
template <int Kind>
void generatePoint(const PointGeneration& g) {
  BuildState& st = g.st;
  const SceneObject& o = g.object;
  const double sx = o.sizeX, sy = o.sizeY, sz = o.sizeZ;
  const int row = static_cast<int>(st.i);
  const int lastRow = static_cast<int>(st.nV);
  const GridTrig& t = g.trig;
  const Angles a{t, row, static_cast<int>(st.j)};
  switch (Kind) {
    case kSphere:
      sphere(st, sx, sy, sz, t.sinHalfBeta[row], t.cosHalfBeta[row], a);
      break;
    case kDome:
      sphere(st, sx, sy, sz, t.sinQuarterBeta[row], t.cosQuarterBeta[row], a);
      break;
    // These kinds ignore the object's sizes and get a fixed radius of 32.
    case kSun:
    case kLamp:
    case kMarker:
      sphere(st, 32, 32, 32, t.sinHalfBeta[row], t.cosHalfBeta[row], a);
      break;
    case kTube:
      tube(st, sx, sy, sz, a);
      break;
    case kCylinder:
      tube(st, sx, sy, sz, a);
      // Collapsing the first and last rings onto the axis closes both ends.
      if (row == 0 || row == lastRow) st.X = st.Y = 0;
      break;
    case kTank:
      tube(st, sx, sy, sz, a);
      // Only the last ring is collapsed, so the end at row 0 stays open.
      if (row == lastRow) st.X = st.Y = 0;
      break;
    case kFlat:
    case kSprite:
      st.Z = 0;
      // X falls from +sx to -sx as alpha goes from 0 to 360, while Y rises from -sy to +sy.
      st.X = sx - 2 * sx * st.alpha / 360;
      st.Y = 2 * sy * st.beta / 360 - sy;
      break;
    case kPostprocessor:
      st.Z = 0;
      // Here X rises with alpha, and the size is the full width in 32nds: sx = 64 spans -1 .. 1.
      st.X = (sx * st.alpha / 360 - sx / 2) / 32;
      st.Y = (sy * st.beta / 360 - sy / 2) / 32;
      break;
    case kLandscape: {
      st.X = sx - 2 * sx * st.alpha / 360;
      // The grid lies in the X-Z plane, so sizeY sets its extent along Z and Y is left for the
      // height.
      st.Z = 2 * sy * st.beta / 360 - sy;
      const HeightMap map = heightMapOf(g.sources, o);
      // The product wraps as a 32-bit integer.
      const int32_t product =
          static_cast<int32_t>(static_cast<uint32_t>(map.depth) * static_cast<uint32_t>(o.sizeX) *
                               static_cast<uint32_t>(map.at(st)));
      // Heights scale with sizeX and a positive product goes toward -Y: depth 64, sizeX 256 and a
      // byte of 128 give 2,097,152 / 16,384, so Y = -128.
      st.Y = map.texture ? -product / 16384.0 : 0;
      break;
    }
    case kLandscapeOnSphere: {
      const HeightMap map = heightMapOf(g.sources, o);
      // One lift, scaled by sizeX, is added to all three radii: a byte of 128 with sizeX 10 and
      // depth 2 gives e = 10.
      const double e = map.at(st) * sx * map.depth / 256;
      sphere(st, sx + e, sy + e, sz + e, t.sinHalfBeta[row], t.cosHalfBeta[row], a);
      break;
    }
    case kLandscapeOnTube: {
      const HeightMap map = heightMapOf(g.sources, o);
      const double e = map.at(st) * sx * map.depth / 256;
      // The call supplies Z; X and Y are then replaced by the lifted radii, so the length is not
      // displaced.
      tube(st, sx, sy, sz, a);
      st.X = (sx + e) * a.sinA();
      st.Y = (sy + e) * a.cosA();
      break;
    }
    case kCube:
      cube(st, sx, sy, sz, 180, a);
      break;
    case kLandscapeOnCubePlus:
    case kLandscapeOnCubeMinus: {
      const HeightMap map = heightMapOf(g.sources, o);
      const int32_t product = static_cast<int32_t>(static_cast<uint32_t>(map.depth) *
                                                   static_cast<uint32_t>(map.at(st)));
      // The lift is in the cube's units, where 180 is the full size: depth 2 and a byte of 90 give
      // 45, which puts the face at 1.25 times the size, or 0.75 for the minus kind.
      const double lift = product / 4.0;
      cube(st, sx, sy, sz, Kind == kLandscapeOnCubePlus ? 180 + lift : 180 - lift, a);
      break;
    }
    case kTorus:
      torus(st, sx, sy, sz, 0, a);
      break;
    case kLandscapeOnTorus: {
      const HeightMap map = heightMapOf(g.sources, o);
      // The divisor is 256 * 64 because torus() takes its thickness in 64ths of sz: a byte of 128,
      // sizeX 32 and depth 4 give e = 1.
      torus(st, sx, sy, sz, map.at(st) * sx * map.depth / 16384, a);
      break;
    }
    case kTubeLoft:
      tubeLoft(st, g.scene.modifiers[st.builtObject], sx, sy, sz, a);
      break;
    case kTubeLoft2:
      tubeLoft2(st, g.scene.modifiers[st.builtObject], sx, sy, sz, a);
      break;
  }
  g.placed = {st.X, st.Y, st.Z};
}

// Each kind is a function of its own, so an intro links only the kinds its pack uses.
template void generatePoint<kSphere>(const PointGeneration&);
template void generatePoint<kDome>(const PointGeneration&);
template void generatePoint<kSun>(const PointGeneration&);
template void generatePoint<kLamp>(const PointGeneration&);
template void generatePoint<kMarker>(const PointGeneration&);
template void generatePoint<kTube>(const PointGeneration&);
template void generatePoint<kCylinder>(const PointGeneration&);
template void generatePoint<kTank>(const PointGeneration&);
template void generatePoint<kFlat>(const PointGeneration&);
template void generatePoint<kSprite>(const PointGeneration&);
template void generatePoint<kPostprocessor>(const PointGeneration&);
template void generatePoint<kLandscape>(const PointGeneration&);
template void generatePoint<kLandscapeOnSphere>(const PointGeneration&);
template void generatePoint<kLandscapeOnTube>(const PointGeneration&);
template void generatePoint<kCube>(const PointGeneration&);
template void generatePoint<kLandscapeOnCubePlus>(const PointGeneration&);
template void generatePoint<kLandscapeOnCubeMinus>(const PointGeneration&);
template void generatePoint<kTorus>(const PointGeneration&);
template void generatePoint<kLandscapeOnTorus>(const PointGeneration&);
template void generatePoint<kTubeLoft>(const PointGeneration&);
template void generatePoint<kTubeLoft2>(const PointGeneration&);

}  // namespace wf
