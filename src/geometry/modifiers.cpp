#include "geometry/modifiers.h"

#include <cmath>
#include <optional>
#include <span>

#include "geometry/modifier_dispatch.h"
#include "geometry/modifier_row.h"
#include "geometry/modifier_step.h"

namespace wf {

using namespace modifier;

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

// The built object's position, which a list reached over a global control link adds while it
// runs; null in the object's own coordinates.
std::optional<Point> builtOffsetOf(const BuildState& st, const Scene& scene) {
  if (st.controlFlag != 1) return std::nullopt;
  const SceneObject& built = scene.objects[st.builtObject];
  return Point{built.x / 64.0, built.y / 64.0, built.z / 64.0};
}

// A kind without a function leaves the points where they are, after their round trip into
// scene coordinates and back.
void passOver(const std::optional<Point>& offset, RowPoints& row) {
  if (!offset) return;
  for (int k = 0; k < row.count; ++k) {
    row.points[k] = minus(plus(row.points[k], *offset), *offset);
  }
}

// Scene coordinates to the list's object's coordinates, once the list has run.
void addOwnPosition(const BuildState& st, const SceneObject& o, RowPoints& row) {
  if (st.controlFlag != 1) return;
  for (Point& p : std::span(row.points, row.count)) {
    p = {p[0] + o.x / 64.0, p[1] + o.y / 64.0, p[2] + o.z / 64.0};
  }
}

ModifierFunction functionOf(const Modifier& m) {
  return m.kind < kModifierKindCount ? kModifierFunctions[m.kind] : nullptr;
}

// Every point of the row takes the decoded numbers of every entry when no point can skip an
// animation entry: the list selects nothing, and either sets up no animation or finds every
// point of the row selected.
bool takesDecodedNumbers(const BuildState& st, const ModifierList& list, const RowPoints& row) {
  bool animates = false;
  for (int e = 0; e < list.count; ++e) {
    const Modifier& m = list.entries[e];
    if (isSelectionKind(m.kind)) return false;
    if (setsUpAnimation(m.kind)) {
      if (!functionOf(m)) return false;
      animates = true;
    }
  }
  if (!animates) return true;
  const auto& flags = st.selection[static_cast<int>(st.i) & 255];
  for (int k = 0; k < row.count; ++k) {
    if (flags[static_cast<int>(row.columns[k]) & 255] == 0) return false;
  }
  return true;
}

}  // namespace

void applyModifierStack(BuildState& st, const Scene& scene, int object) {
  const SceneObject& o = scene.objects[object];
  const ModifierList& list = scene.modifiers[object];
  // An empty list in the object's own coordinates leaves the point as it is.
  if (list.count == 0 && st.controlFlag != 1) return;
  const std::optional<Point> offset = builtOffsetOf(st, scene);
  // The decoded entries hold while every animation entry so far has run for this point.
  DecodedModifiers::List* decoded = st.decoded ? &st.decoded->decode(list) : nullptr;
  Animation anim;
  Point p = {st.X, st.Y, st.Z};
  const double column = st.j;
  RowPoints one{&p, &st.u, &st.v, &column, 1};
  // The kinds change the point, never its place in the grid.
  const uint8_t& flag = st.selected();
  for (int e = 0; e < list.count; ++e) {
    const Modifier& m = list.entries[e];
    const std::array<double, 5> q = decoded ? decoded->q[e] : decodeEntry(m, anim, st.clock);
    const ModifierFunction function = functionOf(m);
    const bool runs = function && (flag != 0 || isSelectionKind(m.kind));
    if (function) {
      function({st, o, m, q, anim, decoded ? &decoded->repeats[e] : nullptr,
                offset ? &*offset : nullptr, one});
    } else {
      passOver(offset, one);
    }
    if (!runs && setsUpAnimation(m.kind)) {
      decoded = nullptr;  // this point's animation now differs from the decoded one
    }
  }
  addOwnPosition(st, o, one);
  st.X = p[0];
  st.Y = p[1];
  st.Z = p[2];
}

void applyModifierStackToRow(BuildState& st, const Scene& scene, int object, RowPoints& row) {
  const SceneObject& o = scene.objects[object];
  const ModifierList& list = scene.modifiers[object];
  if (list.count == 0 && st.controlFlag != 1) return;
  if (!st.decoded || !takesDecodedNumbers(st, list, row)) {
    for (int k = 0; k < row.count; ++k) {
      st.X = row.points[k][0], st.Y = row.points[k][1], st.Z = row.points[k][2];
      st.u = row.u[k], st.v = row.v[k], st.j = row.columns[k];
      applyModifierStack(st, scene, object);
      row.points[k] = {st.X, st.Y, st.Z};
      row.u[k] = st.u, row.v[k] = st.v;
    }
    return;
  }
  const std::optional<Point> offset = builtOffsetOf(st, scene);
  DecodedModifiers::List& decoded = st.decoded->decode(list);
  // Every point takes the decoded numbers, so the animation the animation entries would set up
  // point by point is never read: they are passed over.
  Animation anim;
  for (int e = 0; e < list.count; ++e) {
    const Modifier& m = list.entries[e];
    const ModifierFunction function = functionOf(m);
    if (function && !setsUpAnimation(m.kind)) {
      function(
          {st, o, m, decoded.q[e], anim, &decoded.repeats[e], offset ? &*offset : nullptr, row});
    } else {
      passOver(offset, row);
    }
  }
  addOwnPosition(st, o, row);
}

void modifier::runAlongRow(const RowStep& step, void (*apply)(Step&)) {
  forEachPointOfRow(step, apply);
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

bool chainWritesTimeScale(const Scene& scene, int built) {
  std::bitset<256> visited;
  for (int chain = built; chain >= 0; chain = nextInControlChain(scene, built, chain, visited)) {
    const ModifierList& list = scene.modifiers[chain];
    for (int e = 0; e < list.count; ++e) {
      if (list.entries[e].kind == kModTimeScaler) return true;
    }
  }
  return false;
}

}  // namespace wf
