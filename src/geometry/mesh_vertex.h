#pragma once
// The one vertex layout all meshes share and the vertex array the mesh builder fills one object
// at a time; the renderer draws it as a plain triangle list.

#include <array>
#include <cstdint>
#include <memory>

namespace wf {

// 36 bytes. The position is the camera-space point stored as (x', z', y').
struct MeshVertex {
  float position[3];
  float normal[3];
  uint32_t diffuse;
  float u, v;
};
static_assert(sizeof(MeshVertex) == 36);

inline constexpr int kVertexCapacity = 327'680;

struct VertexArray {
  std::unique_ptr<MeshVertex[]> vertices{new MeshVertex[kVertexCapacity]};
  int vertexCount = 0;
  int triangleCount = 0;
};

}  // namespace wf
