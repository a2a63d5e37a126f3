#pragma once
// Meshes kept from one frame to the next. A mesh is a function of what its build reads: the object
// and the control objects its points run through, with their modifier lists; the camera; for the
// landscape kinds the material and the heights it reads; the clock when a list animates; and the
// values of the build state a build takes over from the one before (the tube-loft2 tilt, the
// point of a kind without a generator). When all of these equal those of the kept mesh, the kept
// vertices are drawn and the build state is left as the build would have left it, so what is
// drawn, and every build after it, is the same to the byte as without the cache.

#include <array>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "geometry/mesh_builder.h"

namespace wf {

// The vertices to draw, and whether they were kept from an earlier build.
struct MeshView {
  const MeshVertex* vertices = nullptr;
  int vertexCount = 0;
  bool kept = false;
};

// Its calls are virtual so that code which only holds one, as the frames do, does not link it.
class MeshCache {
 public:
  // A bound on the memory kept (72 MB of vertices): meshes past it are built every frame.
  static constexpr long kMostKeptVertices = 2'000'000;

  virtual ~MeshCache() = default;

  // The mesh of the current object of the current scene, kept or built by `builder` (and then
  // kept). `picture` tells apart the pictures one frame draws the same object in through other
  // cameras (the four views), so each keeps its own. The view holds until the next call.
  virtual MeshView meshOf(MeshBuilder& builder, const MeshSources& sources, int picture = 0);

  // Meshes not asked for since the previous call are dropped: the memory follows what is drawn.
  virtual void dropUnused();

 private:
  // Numbers are compared by their bits: 0 and -0 give vertices that differ in a sign bit.
  struct Inputs {
    std::vector<SceneObject> chain;  // the object, then its control objects in the order run
    std::vector<ModifierList> lists;
    // The camera (focus, aim, roll, scale), its rotation, the clock (0 unless a list animates),
    // the tube-loft2 tilt, and the point before the build for kinds without a generator.
    std::array<uint64_t, 19> numbers{};
    ViewMode viewMode = ViewMode::kNormal;
    // The landscape kinds only: the material's height map and what the map holds.
    int32_t displaceMap = 0, displaceDepth = 0;
    int heightsSize = 0, heightsKind = 0;
    std::vector<uint8_t> heights;
    bool operator==(const Inputs&) const = default;
  };
  struct Kept {
    Inputs inputs;
    std::vector<MeshVertex> vertices;
    std::unique_ptr<BuildState> after;
    bool used = true;
  };

  void readInputs(const MeshSources& sources, const BuildState& state, Inputs& in) const;

  std::unordered_map<int, Kept> kept_;  // by picture, scene and object
  long keptVertices_ = 0;
  Inputs asked_;  // reused so the comparison allocates nothing
};

// Makes the frames' mesh cache. The editor and the tools link one; an intro's build sets this to
// null, which leaves the cache's code out of the intro, and its frames build every mesh.
using MeshCacheMaker = std::unique_ptr<MeshCache> (*)();
extern const MeshCacheMaker kMakeMeshCache;

}  // namespace wf
