/*
 * Fills one slot for each kind number, null where drawsMesh is false.
 */
#include "geometry/mesh_generator_dispatch.h"

namespace wf {

const MeshGenerators kMeshGenerators =
    meshGeneratorTable(std::make_integer_sequence<int, kObjectKindCount>{});

}  // namespace wf
