/*
 * Decides whether an object's mesh must be built again or can be drawn from the copy of an earlier
 * build. Each request first gathers everything the build would read and compares it with what the
 * kept mesh was built from. On a match the kept vertices are returned and the builder's state is
 * patched to look freshly built; otherwise the builder runs and its result replaces the entry, as
 * far as the vertex budget allows.
 */
#include "geometry/mesh_cache.h"

#include <algorithm>
#include <bit>
#include <bitset>
#include <iterator>

#include "geometry/mesh_generator_dispatch.h"
#include "geometry/modifiers.h"

namespace wf {

namespace {

bool readsHeights(uint8_t kind) {
  switch (kind) {
    case kLandscape:
    case kLandscapeOnSphere:
    case kLandscapeOnTube:
    case kLandscapeOnCubePlus:
    case kLandscapeOnCubeMinus:
    case kLandscapeOnTorus:
      return true;
    default:
      return false;
  }
}

// An entry moves with the clock only behind an entry that switches the list's animation on.
bool animates(const ModifierList& list) {
  // Only the first `count` entries belong to the list. The test is a range, so a kind numbered
  // between these two counts as animating.
  return std::any_of(
      list.entries.begin(), list.entries.begin() + list.count,
      [](const Modifier& m) { return m.kind >= kModAnimaSin && m.kind <= kModAnimaCycle; });
}

}  // namespace

void MeshCache::readInputs(const MeshSources& sources, const BuildState& state, Inputs& in) const {
  const Scene& scene = sources.scenes.current();
  const int built = scene.currentObject;
  const SceneObject& o = scene.objects[built];
  // The chain as each point runs it: the object's own list, then each control object's once.
  in.chain.clear();
  in.lists.clear();
  std::bitset<256> visited;
  bool clocked = false;
  // This is the walk buildPoints makes. For kPostprocessor the build runs the object's own list
  // alone, so there the extra links cost at most a needless rebuild.
  for (int chain = built; chain >= 0; chain = nextInControlChain(scene, built, chain, visited)) {
    in.chain.push_back(scene.objects[chain]);
    in.lists.push_back(scene.modifiers[chain]);
    clocked = clocked || animates(scene.modifiers[chain]);
  }
  const CameraSlot& c = sources.cameras.current;
  const ViewRotation& r = sources.cameras.rotation;
  const bool generated = o.kind < kObjectKindCount && kMeshGenerators[o.kind] != nullptr;
  // Values this build does not depend on are entered as 0, so their changes cannot cause a
  // rebuild: with no animating list, clocks 10 and 11 both compare as 0.
  const double numbers[] = {c.focusX,
                            c.focusY,
                            c.focusZ,
                            c.aimX,
                            c.aimY,
                            c.aimZ,
                            c.roll,
                            c.scale,
                            r.cosA,
                            r.sinA,
                            r.cosB,
                            r.sinB,
                            r.cosC,
                            r.sinC,
                            clocked ? state.clock : 0,
                            o.kind == kTubeLoft2 ? state.loftTilt : 0,
                            generated ? 0 : state.X,
                            generated ? 0 : state.Y,
                            generated ? 0 : state.Z};
  static_assert(std::size(numbers) == std::tuple_size_v<decltype(in.numbers)>);
  std::transform(std::begin(numbers), std::end(numbers), in.numbers.begin(),
                 [](double v) { return std::bit_cast<uint64_t>(v); });
  in.viewMode = sources.cameras.viewMode;
  // `in` is reused between calls and may hold another object's values, so these are reset even for
  // kinds that read no heights.
  in.displaceMap = in.displaceDepth = 0;
  in.heightsSize = in.heightsKind = 0;
  in.heights.clear();
  if (readsHeights(o.kind)) {
    const Material& m = sources.materials.materials[o.material];
    in.displaceMap = m.displaceMap;
    in.displaceDepth = m.displaceDepth;
    const int map = m.displaceMap;
    if (map >= 0 && map < kDeviceTextureCount) {
      const TextureCopy& t = sources.textures.textures[map];
      in.heightsSize = t.size;
      in.heightsKind = t.kind;
      // The pixels are copied and compared by content, so a map edited in place is noticed.
      in.heights = t.pixels;
    }
  }
}

MeshView MeshCache::meshOf(MeshBuilder& builder, const MeshSources& sources, int picture) {
  const Scene& scene = sources.scenes.current();
  const SceneObject& o = scene.objects[scene.currentObject];
  BuildState& state = builder.state;
  // A build that makes nothing leaves the state as it was; there is nothing to keep.
  if (o.gridU == 0 || o.gridV == 0 || meshVertexCount(o) > kVertexCapacity) {
    builder.buildCurrentObject(sources);
    return {builder.vertices.vertices.get(), builder.vertices.vertexCount, false};
  }
  // The inputs must be read before any build, which overwrites the point and the tilt in `state`.
  readInputs(sources, state, asked_);
  // Object numbers below 256 keep the slots apart: picture 0, scene 2, object 5 gives 2 * 256 + 5
  // = 517.
  const int slot =
      (picture * kSceneCount + sources.scenes.currentScene) * 256 + scene.currentObject;
  Kept& k = kept_[slot];
  k.used = true;
  if (k.after && k.inputs == asked_) {
    // The state the build would leave: everything it sets comes from the kept build, what it
    // leaves alone stays as it is now.
    const double clock = state.clock;
    DecodedModifiers* decoded = state.decoded;
    const double loftTilt = state.loftTilt;
    const CameraPoint spriteOffset = state.spriteOffset;
    state = *k.after;
    state.clock = clock;
    state.decoded = decoded;
    if (o.kind != kTubeLoft2) state.loftTilt = loftTilt;
    if (o.kind != kSprite) state.spriteOffset = spriteOffset;
    return {k.vertices.data(), static_cast<int>(k.vertices.size()), true};
  }
  builder.buildCurrentObject(sources);
  const VertexArray& built = builder.vertices;
  const MeshView view{built.vertices.get(), built.vertexCount, false};
  // The old vertices leave the count first because the new ones replace them. With 1,990,000 kept,
  // 6,000 of them this entry's, a mesh of 12,000 makes 1,996,000 and fits.
  keptVertices_ -= static_cast<long>(k.vertices.size());
  if (keptVertices_ + built.vertexCount > kMostKeptVertices) {
    // This ends the life of `k`; the view stays valid because it points into the builder's array.
    kept_.erase(slot);
    return view;
  }
  keptVertices_ += built.vertexCount;
  // Swapping hands over the new inputs without a copy and leaves the old buffers for the next
  // readInputs to refill.
  std::swap(k.inputs, asked_);
  k.vertices.assign(built.vertices.get(), built.vertices.get() + built.vertexCount);
  if (!k.after) k.after = std::make_unique<BuildState>();
  *k.after = state;
  k.after->decoded = nullptr;
  return view;
}

void MeshCache::dropUnused() {
  std::erase_if(kept_, [this](const auto& entry) {
    if (entry.second.used) return false;
    keptVertices_ -= static_cast<long>(entry.second.vertices.size());
    return true;
  });
  // Survivors start the next round unmarked and must be asked for again to stay.
  for (auto& [slot, k] : kept_) k.used = false;
}

}  // namespace wf
