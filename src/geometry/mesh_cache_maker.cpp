// In a file of its own: an intro's build defines kMakeMeshCache in its place.
#include "geometry/mesh_cache.h"

namespace wf {

const MeshCacheMaker kMakeMeshCache = [] { return std::make_unique<MeshCache>(); };

}  // namespace wf
