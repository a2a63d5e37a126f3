#pragma once
// The loop that runs one entry along the points of a row. Included by the file of each family
// of kinds only, so the kind's function is inlined into it there (except in builds for size).

#include <cmath>

#include "geometry/modifier_step.h"

namespace wf::modifier {

// The loop itself, for any way of calling the kind's function.
template <typename Apply>
void forEachPointOfRow(const RowStep& step, Apply apply) {
  BuildState& st = step.st;
  const Point c = {step.q[0], step.q[1], step.q[2]};
  const double r = step.q[3], f = step.q[4];
  const int kind = step.m.kind;
  const bool near = usesDistance(kind);
  const bool selectionKind = isSelectionKind(kind);
  auto& flags = st.selection[static_cast<int>(st.i) & 255];
  RowPoints& row = step.row;
  for (int k = 0; k < row.count; ++k) {
    Point p = row.points[k];
    if (step.builtOffset) p = plus(p, *step.builtOffset);
    uint8_t& flag = flags[static_cast<int>(row.columns[k]) & 255];
    if (flag != 0 || selectionKind) {
      const Point d = minus(p, c);
      const double dist = near ? std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]) : 0;
      const bool inside = near && dist < std::fabs(r);
      st.j = row.columns[k];
      st.u = row.u[k];
      st.v = row.v[k];
      Step one{st,   step.o, step.m, p,    c,    r,    f,         d,
               dist, inside, flag,   p[0], p[1], p[2], step.anim, step.repeats};
      apply(one);
      row.u[k] = st.u;
      row.v[k] = st.v;
    }
    // Back to the object's coordinates, whether the kind ran or not.
    if (step.builtOffset) p = minus(p, *step.builtOffset);
    row.points[k] = p;
  }
}

// The same loop shared by every kind, the kind called per point: what builds for size (the
// intro) use, where the loop inlined into each kind's function cost more bytes than the calls
// cost time.
void runAlongRow(const RowStep& step, void (*apply)(Step&));

template <void (*Apply)(Step&)>
void applyAlongRow(const RowStep& step) {
#if defined(__OPTIMIZE_SIZE__)
  runAlongRow(step, Apply);
#else
  // A lambda, not the pointer: its own type makes a loop of its own with the kind inlined.
  forEachPointOfRow(step, [](Step& one) { Apply(one); });
#endif
}

}  // namespace wf::modifier
