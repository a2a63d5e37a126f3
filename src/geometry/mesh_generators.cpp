// The generators of the object kinds: each sets the build's point (X, Y, Z) in object position
// units from the grid position, the angles and the object's sizes.

#include <cmath>
#include <numbers>

#include "geometry/mesh_builder.h"

namespace wf {

namespace {

constexpr double kDegree = std::numbers::pi / 180;

struct HeightMap {
  const TextureCopy* texture = nullptr;  // null: no heights (not a kind-0 texture)
  int depth = 0;

  // The blue byte at grid point (i, j); column nU reads column 0 and row nV row 0.
  int at(const BuildState& st) const {
    if (!texture) return 0;
    const int i = static_cast<int>(st.i) == static_cast<int>(st.nV) ? 0 : static_cast<int>(st.i);
    const int j = static_cast<int>(st.j) == static_cast<int>(st.nU) ? 0 : static_cast<int>(st.j);
    return texture->heightAt(i, j);
  }
};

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

void sphere(BuildState& st, double sx, double sy, double sz, double theta) {
  const double a = st.alpha * kDegree, t = theta * kDegree;
  st.X = sx * std::cos(a) * std::sin(t);
  st.Y = sy * std::sin(a) * std::sin(t);
  st.Z = sz * std::cos(t);
}

void tube(BuildState& st, double sx, double sy, double sz) {
  const double a = st.alpha * kDegree;
  st.X = sx * std::sin(a);
  st.Y = sy * std::cos(a);
  st.Z = sz * st.beta / 180 - sz;
}

void cube(BuildState& st, double sx, double sy, double sz, double r) {
  const double A = st.alpha - 180, B = st.beta - 180;
  double X, Y, Z;
  if (st.face < 4) {
    const double phi = 90 * st.face * kDegree;
    X = std::cos(phi) * A - std::sin(phi) * r;
    Y = B;
    Z = std::sin(phi) * A + std::cos(phi) * r;
  } else {
    const double phi = (st.face == 4 ? 90 : 270) * kDegree;
    X = A;
    Y = std::sin(phi) * r + std::cos(phi) * B;
    Z = std::cos(phi) * r - std::sin(phi) * B;
  }
  st.X = -sx * X / 180;
  st.Y = -sy * Y / 180;
  st.Z = -sz * Z / 180;
}

void torus(BuildState& st, double sx, double sy, double sz, double e) {
  // Rings are spread over the even part of the grid: an odd last ring overlaps the first. A
  // single-ring grid has no even part; its ring stays at angle 0 instead of dividing by zero.
  const int n = static_cast<int>(st.nV) / 2 * 2;
  const double a = st.alpha * kDegree;
  const double rho = 1 + (sy + e) * std::cos(a) / 64;
  const double gamma = n == 0 ? 0 : 360 * st.i / n * kDegree;
  st.X = -(sx + e) * std::sin(a) * sz / 64;
  st.Y = -rho * sz * std::cos(gamma);
  st.Z = rho * sz * std::sin(gamma);
}

void tubeLoft(BuildState& st, const ModifierList& path, double sx, double sy, double sz) {
  tube(st, sx, sy, sz);
  const int ring = static_cast<int>(st.i);
  if (ring >= path.count) return;
  const Modifier& m = path.entries[ring];
  st.X = m.x + m.p2 * st.X / 256;
  st.Y = m.y + m.p2 * st.Y / 256;
  st.Z = m.z + st.Z;
}

void tubeLoft2(BuildState& st, const ModifierList& path, double sx, double sy, double sz) {
  const double a = st.alpha * kDegree;
  st.X = sx * std::sin(a);
  st.Y = sy * std::cos(a);
  st.Z = 0;
  const int ring = static_cast<int>(st.i);
  if (ring >= path.count) return;
  const Modifier& p = path.entries[ring];
  double x = p.p2 * st.X / 256;
  double yr = p.p2 * st.Y / 256;
  double z = 0;
  bool tilted = ring > 0;
  if (ring > 0 && ring < st.nV) {
    // The entry after the last one may lie past the list's end; a full list has none, and the
    // ring's own entry stands in for it.
    const Modifier& before = path.entries[ring - 1];
    const Modifier& after = ring + 1 < kMaxModifiers ? path.entries[ring + 1] : p;
    st.loftTilt =
        (std::atan2(p.y - before.y, p.z - before.z) + std::atan2(after.y - p.y, after.z - p.z)) / 2;
  }
  if (tilted) {
    z = -std::sin(st.loftTilt) * yr;
    yr = std::cos(st.loftTilt) * yr;
  }
  st.X = p.x + x;
  st.Y = p.y + yr;
  st.Z = sz * st.beta / 180 + z - sz + p.z;
}

}  // namespace

void MeshBuilder::generate(const MeshSources& sources, const Scene& scene, const SceneObject& o) {
  BuildState& st = state;
  const double sx = o.sizeX, sy = o.sizeY, sz = o.sizeZ;
  const int row = static_cast<int>(st.i);
  switch (o.kind) {
    case kSphere:
      sphere(st, sx, sy, sz, st.beta / 2);
      break;
    case kDome:
      sphere(st, sx, sy, sz, st.beta / 4);
      break;
    case kSun:
    case kLamp:
    case kMarker:
      sphere(st, 32, 32, 32, st.beta / 2);
      break;
    case kTube:
      tube(st, sx, sy, sz);
      break;
    case kCylinder:
      tube(st, sx, sy, sz);
      if (row == 0 || row == nV_) st.X = st.Y = 0;
      break;
    case kTank:
      tube(st, sx, sy, sz);
      if (row == nV_) st.X = st.Y = 0;
      break;
    case kFlat:
    case kSprite:
      st.Z = 0;
      st.X = sx - 2 * sx * st.alpha / 360;
      st.Y = 2 * sy * st.beta / 360 - sy;
      break;
    case kPostprocessor:
      st.Z = 0;
      st.X = (sx * st.alpha / 360 - sx / 2) / 32;
      st.Y = (sy * st.beta / 360 - sy / 2) / 32;
      break;
    case kLandscape: {
      st.X = sx - 2 * sx * st.alpha / 360;
      st.Z = 2 * sy * st.beta / 360 - sy;
      const HeightMap map = heightMapOf(sources, o);
      // The product wraps as a 32-bit integer.
      const int32_t product =
          static_cast<int32_t>(static_cast<uint32_t>(map.depth) * static_cast<uint32_t>(o.sizeX) *
                               static_cast<uint32_t>(map.at(st)));
      st.Y = map.texture ? -product / 16384.0 : 0;
      break;
    }
    case kLandscapeOnSphere: {
      const HeightMap map = heightMapOf(sources, o);
      const double e = map.at(st) * sx * map.depth / 256;
      sphere(st, sx + e, sy + e, sz + e, st.beta / 2);
      break;
    }
    case kLandscapeOnTube: {
      const HeightMap map = heightMapOf(sources, o);
      const double e = map.at(st) * sx * map.depth / 256;
      tube(st, sx, sy, sz);
      const double a = st.alpha * kDegree;
      st.X = (sx + e) * std::sin(a);
      st.Y = (sy + e) * std::cos(a);
      break;
    }
    case kCube:
      cube(st, sx, sy, sz, 180);
      break;
    case kLandscapeOnCubePlus:
    case kLandscapeOnCubeMinus: {
      const HeightMap map = heightMapOf(sources, o);
      const int32_t product = static_cast<int32_t>(static_cast<uint32_t>(map.depth) *
                                                   static_cast<uint32_t>(map.at(st)));
      const double lift = product / 4.0;
      cube(st, sx, sy, sz, o.kind == kLandscapeOnCubePlus ? 180 + lift : 180 - lift);
      break;
    }
    case kTorus:
      torus(st, sx, sy, sz, 0);
      break;
    case kLandscapeOnTorus: {
      const HeightMap map = heightMapOf(sources, o);
      torus(st, sx, sy, sz, map.at(st) * sx * map.depth / 16384);
      break;
    }
    case kTubeLoft:
      tubeLoft(st, scene.modifiers[st.builtObject], sx, sy, sz);
      break;
    case kTubeLoft2:
      tubeLoft2(st, scene.modifiers[st.builtObject], sx, sy, sz);
      break;
    default:
      break;  // pseudo-objects have no generator: the point stays as it was
  }
}

}  // namespace wf
