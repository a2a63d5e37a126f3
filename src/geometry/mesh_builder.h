#pragma once
// Builds an object's mesh from its record every time it is drawn: grid points from the kind's
// generator, through the modifier stacks of the object and its control objects, placed and moved
// into camera space, with normals from the grid, written as a plain triangle list.

#include <array>
#include <memory>
#include <vector>

#include "geometry/build_state.h"
#include "geometry/camera.h"
#include "geometry/material.h"
#include "geometry/mesh_vertex.h"
#include "geometry/scene.h"
#include "texgen/texture_copies.h"

namespace wf {

struct PointGeneration;

// What a build reads besides its own state.
struct MeshSources {
  const SceneTables& scenes;
  const CameraState& cameras;  // its rotation must be derived from the current camera
  const MaterialTable& materials;
  const TextureCopies& textures;
};

// Sines and cosines a grid needs, computed once per grid from the same arguments the generators
// would pass per point: per column of alpha, per row of the sphere, dome and torus angles, and of
// the cube face.
struct GridTrig {
  // A column's number, angle in degrees and texture coordinate.
  std::array<double, 257> column, alpha, u;
  std::array<double, 257> cosAlpha, sinAlpha;
  std::array<double, 257> sinHalfBeta, cosHalfBeta, sinQuarterBeta, cosQuarterBeta;
  std::array<double, 257> cosRing, sinRing;
  double cosFace = 1, sinFace = 0;
};

struct GridVertex {
  double position[3];  // stored order (x', z', y')
  double tu, tv;
  double normal[3];
};

class MeshBuilder {
 public:
  MeshBuilder();

  // Builds the current object of the current scene into the vertex array from vertex 0. A build
  // that would need more vertices than the array holds is refused: it yields an empty mesh and
  // tooLarge() says so.
  void buildCurrentObject(const MeshSources& sources);

  BuildState state;
  VertexArray vertices;
  bool tooLarge() const { return tooLarge_; }

 private:
  // What every row of one grid's pass shares: its sources, the kind's generator, the normals'
  // mode, the grid's first vertex in the array, and how many points of a row go through the lists
  // together.
  struct RowPass {
    const MeshSources& sources;
    const Scene& scene;
    void (*generator)(const PointGeneration&);  // the kind's, or null
    int normalMode;
    int first;
    int span;
  };
  struct RowRange {
    int first, end;
  };

  void buildGrid(const MeshSources& sources, const Scene& scene, int first);
  // Builds the rows of one block, with the normals and triangles its own rows determine.
  void buildBlock(BuildState& st, const RowPass& pass, RowRange rows);
  // The normals and triangles that need rows of two blocks, once all blocks are built.
  void finishBlockEdges(const RowPass& pass, const std::vector<RowRange>& ranges);
  void buildRow(BuildState& st, const RowPass& pass, int i);
  // Columns firstColumn .. endColumn - 1 of row i: generated, through the lists, placed.
  void buildPoints(BuildState& st, const RowPass& pass, int i, int firstColumn, int endColumn);
  void computeTrig(const SceneObject& o);
  void normalsOfRow(int i, int normalMode);
  void trianglesOfRow(int i, int first);
  GridVertex& grid(int i, int j);

  std::unique_ptr<GridVertex[]> grid_;
  std::unique_ptr<GridTrig> trig_ = std::make_unique<GridTrig>();
  int nU_ = 0, nV_ = 0;
  bool tooLarge_ = false;
};

// Vertices a build of this object needs: 36 per grid cell for the cube kinds, 6 for the others.
long meshVertexCount(const SceneObject& o);

}  // namespace wf
