#include "geometry/modifiers.h"

#include <cmath>

#include "geometry/modifier_dispatch.h"
#include "geometry/modifier_step.h"

namespace wf {

using namespace modifier;

namespace {

// The kinds that look at the distance to the entry's centre or at whether the point is within
// the radius; the others (the limiter, move, the waves, the selections that ignore the centre)
// are spared the square root.
constexpr std::array<bool, kModifierKindCount> buildUsesDistance() {
  std::array<bool, kModifierKindCount> uses{};
  for (int kind :
       {kModBreath, kModTwistX, kModTwistY, kModTwistZ, kModSinBendX, kModSinBendY, kModSinBendZ,
        kModRotateX, kModRotateY, kModRotateZ, kModExtract, kModZoomXyz, kModBendX, kModBendY,
        kModBendZ, kModErchInBottle, kModSelectionAdd, kModSelectionSubtract, kModNewSelection}) {
    uses[kind] = true;
  }
  return uses;
}

constexpr auto kUsesDistance = buildUsesDistance();

}  // namespace

DecodedModifiers::List& DecodedModifiers::decode(const ModifierList& list) {
  for (List& l : lists_) {
    if (l.list == &list) return l;
  }
  List& l = lists_.emplace_back();
  l.list = &list;
  Animation anim;
  for (int e = 0; e < list.count; ++e) {
    const Modifier& m = list.entries[e];
    l.q[e] = decodeEntry(m, anim, clock_);
    setUpAnimation(anim, m);
  }
  return l;
}

namespace {
bool setsUpAnimation(uint8_t kind) {
  return kind >= kModAnimaSpeed && kind <= kModAnimaCycle;
}
}  // namespace

void applyModifierStack(BuildState& st, const Scene& scene, int object) {
  const SceneObject& o = scene.objects[object];
  const ModifierList& list = scene.modifiers[object];
  // An empty list in the object's own coordinates leaves the point as it is.
  if (list.count == 0 && st.controlFlag != 1) return;
  const SceneObject& built = scene.objects[st.builtObject];
  const Point builtOffset = {built.x / 64.0, built.y / 64.0, built.z / 64.0};
  const bool global = st.controlFlag == 1;
  // The decoded entries hold while every animation entry so far has run for this point.
  DecodedModifiers::List* decoded = st.decoded ? &st.decoded->decode(list) : nullptr;
  Animation anim;
  // The kinds change the point, never its place in the grid.
  uint8_t& flag = st.selected();
  for (int e = 0; e < list.count; ++e) {
    const Modifier& m = list.entries[e];
    Point p = {st.X, st.Y, st.Z};
    if (global) p = plus(p, builtOffset);
    const std::array<double, 5> q = decoded ? decoded->q[e] : decodeEntry(m, anim, st.clock);
    const Point c = {q[0], q[1], q[2]};
    const double r = q[3], f = q[4];
    const Point d = {p[0] - c[0], p[1] - c[1], p[2] - c[2]};
    // Only kinds around a centre look at the distance to it.
    const bool near = m.kind < kModifierKindCount && kUsesDistance[m.kind];
    const double dist = near ? std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]) : 0;
    const bool inside = near && dist < std::fabs(r);
    const bool selectionKind = isSelectionKind(m.kind);
    const ModifierFunction function =
        m.kind < kModifierKindCount ? kModifierFunctions[m.kind] : nullptr;
    if (function && (flag != 0 || selectionKind)) {
      Step step{
          st,   o,      m,    p,    c,    r,    f,    d,
          dist, inside, flag, p[0], p[1], p[2], anim, decoded ? &decoded->repeats[e] : nullptr};
      function(step);
    } else if (setsUpAnimation(m.kind)) {
      decoded = nullptr;  // this point's animation now differs from the decoded one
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

int nextInControlChain(const Scene& scene, int built, int chain, std::bitset<256>& visited) {
  const SceneObject& link = scene.objects[chain];
  const int next = link.controlObject;
  if ((link.controlMode != kLocCS && link.controlMode != kGlCS) || next == built ||
      visited.test(next)) {
    return -1;
  }
  visited.set(next);
  return next;
}

}  // namespace wf
