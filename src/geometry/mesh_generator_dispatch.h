#pragma once
// The generator of each object kind, by kind: it sets the build's point (X, Y, Z) from the grid
// position. The editor and the tools link every kind through kMeshGenerators; an intro links a
// table of its own in its place, made by meshGeneratorTable from the kinds its pack uses.

#include <array>
#include <utility>

#include "geometry/mesh_builder.h"

namespace wf {

// What a generator reads: the point being built and where its object's numbers come from.
struct PointGeneration {
  BuildState& st;
  const MeshSources& sources;
  const Scene& scene;
  const SceneObject& object;
  const GridTrig& trig;
  // The point also goes here, so the builder reads it from where the generator's own registers
  // put it rather than back from the state it has just written.
  std::array<double, 3>& placed;
};

using MeshGenerator = void (*)(const PointGeneration&);
using MeshGenerators = std::array<MeshGenerator, kObjectKindCount>;

template <int Kind>
void generatePoint(const PointGeneration& g);

// Pseudo-objects have none: their point stays as it was.
extern const MeshGenerators kMeshGenerators;

template <int Kind>
constexpr MeshGenerator generatorOf() {
  static_assert(Kind >= 0 && Kind < kObjectKindCount);
  if constexpr (drawsMesh(Kind)) return &generatePoint<Kind>;
  return nullptr;
}

// The table with the generators of these kinds and no others.
template <int... Kinds>
constexpr MeshGenerators meshGeneratorTable() {
  MeshGenerators table{};
  ((table[Kinds] = generatorOf<Kinds>()), ...);
  return table;
}

template <int... Kinds>
constexpr MeshGenerators meshGeneratorTable(std::integer_sequence<int, Kinds...>) {
  return meshGeneratorTable<Kinds...>();
}

}  // namespace wf
