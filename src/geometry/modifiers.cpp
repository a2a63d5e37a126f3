#include "geometry/modifiers.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "base/arithmetic.h"

namespace wf {

const std::array<ModifierKindInfo, kModifierKindCount> kModifierKinds = {{
    {"\u2022breath/exhalation", "force", "rad"},
    {"\u2022limiter", "n/u", "size"},
    {"\u2022twist x", "force", "rad"},
    {"  twist y", "force", "rad"},
    {"  twist z", "force", "rad"},
    {"\u2022sin-bend x", "force", "rad"},
    {"  sin-bend y", "force", "rad"},
    {"  sin-bend z", "force", "rad"},
    {"\u2022rotate x", "angle", "rad"},
    {"  rotate y", "angle", "rad"},
    {"  rotate z", "angle", "rad"},
    {"\u2022gl.rotate x", "angle", "n/u"},
    {"  gl.rotate y", "angle", "n/u"},
    {"  gl.rotate z", "angle", "n/u"},
    {"\u2022gl.flip x", "n/u", "n/u"},
    {"  gl.flip y", "n/u", "n/u"},
    {"  gl.flip z", "n/u", "n/u"},
    {"\u2022extract", "force", "rad"},
    {"  zoom xyz", "force", "rad"},
    {"\u2022gl.zoom xyz", "force", "n/u"},
    {"\u2022gl.zoom x", "force", "n/u"},
    {"  gl.zoom y", "force", "n/u"},
    {"  gl.zoom z", "force", "n/u"},
    {"\u2022gl.trapeze y", "force", "force"},
    {"  gl.trapeze x", "force", "force"},
    {"  gl.trapeze z", "force", "force"},
    {"\u2022gl.skew x", "force", "n/u"},
    {"  gl.skew y", "force", "n/u"},
    {"  gl.skew z", "force", "n/u"},
    {"\u2022bend x", "force", "rad"},
    {"  bend y", "force", "rad"},
    {"  bend z", "force", "rad"},
    {"\u2022erch in bottle", "force", "rad"},
    {"  erch in bottle 2", "force", "rad"},
    {"\u2022move", "n/u", "n/u"},
    {"\u2022is.gl.waves 1", "amp", "freq"},
    {"  is.gl.waves 2", "amp", "freq"},
    {"\u2022gl.waves", "amp", "freq"},
    {"  gl.rad.waves", "amp", "freq"},
    {"\u2022selection +", "n/u", "rad"},
    {"  selection -", "n/u", "rad"},
    {"  select all", "n/u", "n/u"},
    {"  remove selection", "n/u", "rad"},
    {"  inverse selection", "n/u", "n/u"},
    {"  noise selection", "n/u", "rad"},
    {"  new selection", "n/u", "rad"},
    {"\u2022tx.rotate", "angle", "n/u"},
    {"\u2022t.waves", "amp", "freq"},
    {"  t.rad.waves", "amp", "freq"},
    {"\u2022t.rad.vawes/zoom", "amp", "freq"},
    {"  t.wawes/u", "amp", "freq"},
    {"  t.wawes/v", "amp", "freq"},
    {"\u2022frontmapping xy", "scale", "scale"},
    {"  frontmapping xz", "scale", "scale"},
    {"  frontmapping yz", "scale", "scale"},
    {"\u2022t.zoom uv", "cu", "cv"},
    {"\u2022t.move uv", "shift u", "shift v"},
    {"\u2022empty", "n/u", "n/u"},
    {"anima-speed", "p1", "p2"},
    {"anima-faze", "p1", "p2"},
    {"anima-SINxyzP1P2", "p1", "p2"},
    {"anima-ABSSINxyzP1P2", "p1", "p2"},
    {"anima-CYCLExyzP1P2", "p1", "p2"},
    {"time scaller", "p1", "p2"},
}};

namespace {

constexpr double kDegree = std::numbers::pi / 180;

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

using Point = std::array<double, 3>;
enum Axis { kX = 0, kY = 1, kZ = 2 };

// Rotates components (a, b) of `d` by gamma: a' = cos a - sin b, b' = sin a + cos b.
Point rotated(Point d, int a, int b, double gamma) {
  const double c = std::cos(gamma), s = std::sin(gamma);
  const double da = d[a], db = d[b];
  d[a] = c * da - s * db;
  d[b] = s * da + c * db;
  return d;
}

// The trapeze and skew kinds divide by (size + 1). A size of -1 would turn every point of the
// object into NaN or infinity; there the term is 0 and the object stays undeformed.
double overSize(double numerator, int size) {
  return size == -1 ? 0 : numerator / (size + 1);
}

Point plus(const Point& p, const Point& q) {
  return {p[0] + q[0], p[1] + q[1], p[2] + q[2]};
}

}  // namespace

void applyModifierStack(BuildState& st, const Scene& scene, int object) {
  const SceneObject& o = scene.objects[object];
  const ModifierList& list = scene.modifiers[object];
  const SceneObject& built = scene.objects[st.builtObject];
  const Point builtOffset = {built.x / 64.0, built.y / 64.0, built.z / 64.0};
  const bool global = st.controlFlag == 1;
  Animation anim;
  for (int e = 0; e < list.count; ++e) {
    const Modifier& m = list.entries[e];
    Point p = {st.X, st.Y, st.Z};
    if (global) p = plus(p, builtOffset);
    std::array<double, 5> q = {m.x / 64.0, m.y / 64.0, m.z / 64.0, m.p2 / 64.0, m.p1 / 64.0};
    anim.animate(q, st.clock);
    const Point c = {q[0], q[1], q[2]};
    const double r = q[3], f = q[4];
    const Point d = {p[0] - c[0], p[1] - c[1], p[2] - c[2]};
    const double dist = std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
    const bool inside = dist < std::fabs(r);
    uint8_t& flag = st.selected();
    const bool selectionKind = m.kind >= 39 && m.kind <= 45;
    if (flag != 0 || selectionKind) {
      const double X = p[0], Y = p[1], Z = p[2];
      switch (m.kind) {
        case 0:  // breath/exhalation
          if (inside) {
            Point target;
            if (r > 0) {
              const double k = std::max(1.0, r / (dist + 0.05));
              target = {c[0] + k * d[0], c[1] + k * d[1], c[2] + k * d[2]};
            } else {
              const double t = std::pow(dist / std::fabs(r), 3);
              for (int a = 0; a < 3; ++a) target[a] = t * p[a] + (1 - t) * c[a];
            }
            for (int a = 0; a < 3; ++a) p[a] = (1 - 2 * f) * p[a] + 2 * f * target[a];
          }
          break;
        case 1: {  // limiter
          const double a = std::fabs(r);
          for (int k = 0; k < 3; ++k) p[k] = std::clamp(p[k], c[k] - a, c[k] + a);
          break;
        }
        case 2:
        case 3:
        case 4:
        case 8:
        case 9:
        case 10: {  // twist and rotate
          if (!inside) break;
          const double gamma =
              m.kind <= 4 ? f * std::sin((r - dist) * 80 * kDegree) : 90 * f * kDegree;
          const int axis = (m.kind - 2) % 6;  // 0 x, 1 y, 2 z
          p = plus(c, axis == 0   ? rotated(d, kZ, kY, gamma)
                      : axis == 1 ? rotated(d, kZ, kX, gamma)
                                  : rotated(d, kX, kY, gamma));
          break;
        }
        case 5:
        case 6:
        case 7: {  // sin-bend
          if (!inside) break;
          const double gamma = f * std::sin(d[0] * 80 * kDegree);
          p = plus(c, m.kind == 5   ? rotated(d, kX, kZ, gamma)
                      : m.kind == 6 ? rotated(d, kX, kY, gamma)
                                    : rotated(d, kZ, kY, gamma));
          break;
        }
        case 11:
          p = rotated(p, kZ, kY, 90 * f * kDegree);
          break;
        case 12:
          p = rotated(p, kZ, kX, 90 * f * kDegree);
          break;
        case 13:
          p = rotated(p, kX, kY, 90 * f * kDegree);
          break;
        case 14:
          p[0] = -X;
          break;
        case 15:
          p[1] = -Y;
          break;
        case 16:
          p[2] = -Z;
          break;
        case 17:  // extract
          if (inside) {
            for (int a = 0; a < 3; ++a) p[a] = c[a] + d[a] * f / 256;
          }
          break;
        case 18:
          if (inside) p = {X * f, Y * f, Z * f};
          break;
        case 19:
          p = {X * f, Y * f, Z * f};
          break;
        case 20:
          p[0] = X * f;
          break;
        case 21:
          p[1] = Y * f;
          break;
        case 22:
          p[2] = Z * f;
          break;
        case 23:
          p[0] = X * (1 + overSize(33 * f * Y, o.sizeY));
          p[2] = Z * (1 + overSize(33 * r * Y, o.sizeY));
          break;
        case 24:
          p[1] = Y * (1 + overSize(33 * f * X, o.sizeX));
          p[2] = Z * (1 + overSize(33 * r * X, o.sizeX));
          break;
        case 25:
          p[1] = Y * (1 + overSize(33 * f * Z, o.sizeZ));
          p[0] = X * (1 + overSize(33 * r * Z, o.sizeZ));
          break;
        case 26:
          p[0] = X + overSize(33 * f * Y, o.sizeY);
          break;
        case 27:
          p[1] = Y + overSize(33 * f * X, o.sizeX);
          break;
        case 28:
          p[2] = Z + overSize(33 * f * Y, o.sizeZ);
          break;
        case 29:
        case 30:
        case 31: {  // bend
          if (!inside) break;
          const double along = m.kind == 29 ? d[0] : d[1];
          const double gamma = 3 * f * std::sin(4 * r * along * kDegree);
          p = plus(c, m.kind == 29   ? rotated(d, kX, kZ, gamma)
                      : m.kind == 30 ? rotated(d, kX, kY, gamma)
                                     : rotated(d, kZ, kY, gamma));
          break;
        }
        case 32:
          if (inside) p[1] = Y + (X * X + Z * Z) * f / 2;
          break;
        case 33: {
          const double s = Y + c[1];
          if (std::fabs(s) >= 1) p[1] = Y + (X * X + Z * Z) * f / (2 * s);
          break;
        }
        case 34:
          p = plus(p, c);
          break;
        case 35:
        case 36: {
          const double across = m.kind == 35 ? st.j : st.nU - st.j;
          const double a = (16 * st.i / st.nV + 16 * across / st.nU) * 1.40625 * r * kDegree;
          p[0] = X + f * std::sin(a);
          p[1] = Y + f * std::cos(a);
          break;
        }
        case 37:
          p[1] = Y + f / 2 * std::sin(32 * c[0] * X) + r / 2 * std::sin(32 * c[2] * Z);
          break;
        case 38:
          p[1] = Y + f * std::sin(r * std::sqrt(d[0] * d[0] + d[2] * d[2]));
          break;
        case 39:
          if (inside) flag = 1;
          break;
        case 40:
          if (inside) flag = 0;
          break;
        case 41:
          flag = 1;
          break;
        case 42:
          flag = 0;
          break;
        case 43:
          flag = static_cast<uint8_t>(1 - flag);
          break;
        case 44:
          if (flag == 1) {
            if (static_cast<int>(st.i) % 2 == 0) flag = 0;
            if (static_cast<int>(st.j) % 2 == 0) flag = 0;
          }
          break;
        case 45:
          flag = inside ? 1 : 0;
          break;
        case 46:  // tx.rotate
          if ((o.kind != kPostprocessor && o.kind != kZbufCleaner && o.kind != kTorus) ||
              st.face == r) {
            const double g = 90 * f * kDegree, u = st.u, v = st.v;
            st.u = std::cos(g) * u - std::sin(g) * v;
            st.v = std::sin(g) * u + std::cos(g) * v;
          }
          break;
        case 47: {
          const double a = (16 * st.i / st.nV + 16 * st.j / st.nU) * 1.40625 * r * kDegree;
          st.u = st.u + f / 8 * std::sin(a);
          st.v = st.v + f / 8 * std::cos(a);
          break;
        }
        case 48:
        case 49: {
          const double rho = std::sqrt((st.u - 0.5) * (st.u - 0.5) + (st.v - 0.5) * (st.v - 0.5));
          if (m.kind == 48) {
            const double a = 32 * rho * 1.40625 * r * kDegree;
            st.u = st.u + f / 8 * std::sin(a);
            st.v = st.v + f / 8 * std::cos(a);
          } else {
            const double w = 1 + f / 8 * std::sin(r * rho);
            st.u = 0.5 + (st.u - 0.5) * w;
            st.v = 0.5 + (st.v - 0.5) * w;
          }
          break;
        }
        case 50:
          st.u = st.u + f / 8 * std::sin((32 * st.j / st.nU) * 1.40625 * r * kDegree);
          break;
        case 51:
          st.v = st.v + f / 8 * std::cos((32 * st.i / st.nV) * 1.40625 * r * kDegree);
          break;
        case 52:
          st.u = X * r / 2, st.v = Y * f / 2;
          break;
        case 53:
          st.u = X * r / 2, st.v = Z * f / 2;
          break;
        case 54:
          st.u = Y * r / 2, st.v = Z * f / 2;
          break;
        case 55:
          st.u = st.u * r / 2, st.v = st.v * f / 2;
          break;
        case 56:
          st.u = st.u + r / 2, st.v = st.v + f / 2;
          break;
        case 58:
          anim.speed = {double(m.x), double(m.y), double(m.z), double(m.p2), double(m.p1)};
          break;
        case 59:
          anim.phase = {double(m.x), double(m.y), double(m.z), double(m.p2), double(m.p1)};
          break;
        case 60:
        case 61:
        case 62:
          anim.amplitude = {double(m.x), double(m.y), double(m.z), double(m.p2), double(m.p1)};
          anim.mode = m.kind - 60;
          anim.active = true;
          break;
        case 63:
          st.timeScale = m.p2;
          ++st.timeScaleWrites;
          break;
        default:
          break;  // "empty" and kinds beyond the table
      }
    }
    if (global) p = {p[0] - builtOffset[0], p[1] - builtOffset[1], p[2] - builtOffset[2]};
    st.X = p[0];
    st.Y = p[1];
    st.Z = p[2];
  }
  if (global) {
    st.X += o.x / 64.0;
    st.Y += o.y / 64.0;
    st.Z += o.z / 64.0;
  }
}

}  // namespace wf
