#include "geometry/mesh_builder.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <mutex>
#include <numbers>
#include <vector>

#include "base/parallel_rows.h"

#include "geometry/mesh_generator_dispatch.h"
#include "geometry/modifiers.h"

namespace wf {

namespace {

constexpr double kDegree = std::numbers::pi / 180;
// Rows 0 .. 255 of up to 256 columns, plus the row past the last that the normals of column
// nU may read (their values are replaced by the seam rule).
constexpr int kGridCapacity = 257 * 256;

// One row's points between their generation and their placing, on the stack of the thread that
// builds the row.
struct RowBuffers {
  std::array<std::array<double, 3>, 257> points;
  std::array<double, 257> u, v;
  std::array<CameraPoint, 257> spriteOffsets;
};

bool isCubeKind(int kind) {
  return kind == kCube || kind == kLandscapeOnCubePlus || kind == kLandscapeOnCubeMinus;
}

}  // namespace

long meshVertexCount(const SceneObject& o) {
  return (isCubeKind(o.kind) ? 36L : 6L) * o.gridU * o.gridV;
}

// The grid is written before it is read; it is left unzeroed so an unused builder costs nothing.
MeshBuilder::MeshBuilder() : grid_(new GridVertex[kGridCapacity]) {}

GridVertex& MeshBuilder::grid(int i, int j) {
  return grid_[i * (nU_ + 1) + j];
}

void MeshBuilder::buildCurrentObject(const MeshSources& sources) {
  const Scene& scene = sources.scenes.current();
  const int object = scene.currentObject;
  const SceneObject& o = scene.objects[object];
  vertices.vertexCount = vertices.triangleCount = 0;
  tooLarge_ = false;
  if (o.gridU == 0 || o.gridV == 0) return;
  if (meshVertexCount(o) > kVertexCapacity) {
    tooLarge_ = true;
    return;
  }
  state.builtObject = object;
  state.nU = nU_ = o.gridU;
  state.nV = nV_ = o.gridV;
  const int cellVertices = 6 * nU_ * nV_;
  if (isCubeKind(o.kind)) {
    for (state.face = 0; state.face < 6; ++state.face) {
      buildGrid(sources, scene, cellVertices * state.face);
    }
    vertices.vertexCount = 6 * cellVertices;
  } else {
    buildGrid(sources, scene, 0);
    vertices.vertexCount = cellVertices;
  }
  vertices.triangleCount = vertices.vertexCount / 3;
}

void MeshBuilder::buildGrid(const MeshSources& sources, const Scene& scene, int first) {
  const SceneObject& o = scene.objects[state.builtObject];
  state.timeScale = 256;
  state.timeScaleWrites = 0;
  for (auto& row : state.selection) row.fill(1);
  computeTrig(o);
  // Rows are independent except for the tube-loft2 tilt, which runs from ring to ring. Other
  // blocks of rows work on copies of the state; afterwards their selection rows come back and the
  // time scale is the one the last row block to write it left, as in a single pass.
  int listLength = scene.modifiers[state.builtObject].count;
  for (int k = 0, link = state.builtObject; k < 4 && scene.objects[link].controlMode != kNoControl;
       ++k) {
    link = scene.objects[link].controlObject;
    listLength += scene.modifiers[link].count;
  }
  // Per point: the generator, each list entry, and the normal and triangles that follow.
  const long workPerRow = static_cast<long>(nU_ + 1) * (4 + listLength);
  // Each thread decodes the lists once for its rows.
  DecodedModifiers decoded(state.clock);
  state.decoded = &decoded;
  const MeshGenerator generator = o.kind < kObjectKindCount ? kMeshGenerators[o.kind] : nullptr;
  // Without a generator a point starts where the lists left the one before; a time scale is the
  // last point's: one point at a time through everything.
  const bool pointByPoint = !generator || chainWritesTimeScale(scene, state.builtObject);
  const RowPass pass{sources, scene, generator, o.normalMode, first, pointByPoint ? 1 : nU_ + 1};
  std::vector<RowRange> ranges;
  if (o.kind == kTubeLoft2) {
    buildBlock(state, pass, {0, nV_ + 1});
    ranges.push_back({0, nV_ + 1});
  } else {
    struct Block {
      RowRange rows;
      std::unique_ptr<BuildState> state;
    };
    const BuildState start = state;
    std::vector<Block> blocks;
    std::mutex blocksMutex;
    forRowBlocks(
        nV_ + 1, workPerRow,
        [&](int firstRow, int endRow) {
          const RowRange rows{firstRow, endRow};
          if (firstRow == 0) {
            buildBlock(state, pass, rows);
            const std::lock_guard lock(blocksMutex);
            ranges.push_back(rows);
            return;
          }
          auto local = std::make_unique<BuildState>(start);
          DecodedModifiers own(local->clock);
          local->decoded = &own;
          buildBlock(*local, pass, rows);
          local->decoded = nullptr;
          const std::lock_guard lock(blocksMutex);
          ranges.push_back(rows);
          blocks.push_back({rows, std::move(local)});
        },
        8 * 1024);
    std::sort(blocks.begin(), blocks.end(),
              [](const Block& a, const Block& b) { return a.rows.first < b.rows.first; });
    for (const Block& b : blocks) {
      std::copy(b.state->selection.begin() + b.rows.first, b.state->selection.begin() + b.rows.end,
                state.selection.begin() + b.rows.first);
      if (b.state->timeScaleWrites > 0) state.timeScale = b.state->timeScale;
      state.i = b.state->i, state.j = b.state->j;
      state.alpha = b.state->alpha, state.beta = b.state->beta;
      state.u = b.state->u, state.v = b.state->v;
      state.X = b.state->X, state.Y = b.state->Y, state.Z = b.state->Z;
      state.visited = b.state->visited;
      state.spriteOffset = b.state->spriteOffset;
    }
  }
  state.decoded = nullptr;
  finishBlockEdges(pass, ranges);
}

void MeshBuilder::buildBlock(BuildState& st, const RowPass& pass, RowRange rows) {
  for (int i = rows.first; i < rows.end; ++i) {
    buildRow(st, pass, i);
    // A row's normals need the row below; its triangles need the normals of both rows. Those the
    // block's own rows do not give wait for finishBlockEdges.
    if (i - 1 >= rows.first) normalsOfRow(i - 1, pass.normalMode);
    if (i - 2 >= rows.first) trianglesOfRow(i - 2, pass.first);
  }
}

void MeshBuilder::finishBlockEdges(const RowPass& pass, const std::vector<RowRange>& ranges) {
  for (const RowRange& rows : ranges) normalsOfRow(rows.end - 1, pass.normalMode);
  for (const RowRange& rows : ranges) {
    for (int i = std::max(rows.first, rows.end - 2); i < std::min(rows.end, nV_); ++i) {
      trianglesOfRow(i, pass.first);
    }
  }
}

void MeshBuilder::computeTrig(const SceneObject& o) {
  GridTrig& t = *trig_;
  for (int j = 0; j <= nU_; ++j) {
    t.column[j] = j;
    t.alpha[j] = j * 360.0 / state.nU;
    t.u[j] = t.alpha[j] / 360;
    const double a = j * 360.0 / state.nU * kDegree;
    t.cosAlpha[j] = std::cos(a);
    t.sinAlpha[j] = std::sin(a);
  }
  // Rings of the torus are spread over the even part of the grid; a one-ring grid has none and
  // keeps its ring at angle 0 instead of dividing by zero.
  const int rings = nV_ / 2 * 2;
  for (int i = 0; i <= nV_; ++i) {
    const double beta = i * 360.0 / state.nV;
    t.sinHalfBeta[i] = std::sin(beta / 2 * kDegree);
    t.cosHalfBeta[i] = std::cos(beta / 2 * kDegree);
    t.sinQuarterBeta[i] = std::sin(beta / 4 * kDegree);
    t.cosQuarterBeta[i] = std::cos(beta / 4 * kDegree);
    const double gamma = rings == 0 ? 0 : 360.0 * i / rings * kDegree;
    t.cosRing[i] = std::cos(gamma);
    t.sinRing[i] = std::sin(gamma);
  }
  if (o.kind == kCube || o.kind == kLandscapeOnCubePlus || o.kind == kLandscapeOnCubeMinus) {
    const double phi = (state.face < 4 ? 90 * state.face : (state.face == 4 ? 90 : 270)) * kDegree;
    t.cosFace = std::cos(phi);
    t.sinFace = std::sin(phi);
  }
}

void MeshBuilder::buildRow(BuildState& st, const RowPass& pass, int i) {
  for (int j = 0; j <= nU_; j += pass.span) {
    buildPoints(st, pass, i, j, std::min(j + pass.span, nU_ + 1));
  }
}

void MeshBuilder::buildPoints(BuildState& st, const RowPass& pass, int i, int firstColumn,
                              int endColumn) {
  const MeshSources& sources = pass.sources;
  const Scene& scene = pass.scene;
  const SceneObject& o = scene.objects[st.builtObject];
  const GridTrig& t = *trig_;
  const double beta = i * 360.0 / st.nV, v = beta / 360;
  RowBuffers b;
  const int count = endColumn - firstColumn;
  RowPoints row{b.points.data(), b.u.data(), b.v.data(), t.column.data() + firstColumn, count};
  // The kind places each point.
  for (int k = 0; k < count; ++k) {
    const int j = firstColumn + k;
    st.i = i;
    st.j = j;
    st.alpha = t.alpha[j];
    st.beta = beta;
    st.u = t.u[j];
    st.v = v;
    if (pass.generator) {
      pass.generator({st, sources, scene, o, t, b.points[k]});
    } else {
      b.points[k] = {st.X, st.Y, st.Z};
    }
    b.u[k] = st.u;
    b.v[k] = st.v;
  }
  // Into mesh units, in a loop of its own: a point read back as soon as it is stored waits for
  // the store. Sprites keep their offset apart and start at the centre.
  for (int k = 0; k < count && o.kind != kPostprocessor; ++k) {
    std::array<double, 3>& p = b.points[k];
    if (o.kind == kSprite) {
      const double scale = sources.cameras.current.scale;
      b.spriteOffsets[k] = {p[0] / 64 * scale, p[1] / 64 * scale, p[2] / 64 * scale};
      st.spriteOffset = b.spriteOffsets[k];
      p = {0, 0, 0};
    }
    p = {p[0] / 64, p[1] / 64, p[2] / 64};
  }
  // The lists: in screen space the object's own; else the object's own, then those of its
  // control objects, each at most once.
  st.visited.reset();
  if (o.kind == kPostprocessor) {
    applyModifierStackToRow(st, scene, st.builtObject, row);
  } else {
    int chain = st.builtObject;
    st.controlFlag = 0;
    for (;;) {
      applyModifierStackToRow(st, scene, chain, row);
      const int next = nextInControlChain(scene, st.builtObject, chain, st.visited);
      if (next < 0) break;
      if (scene.objects[chain].controlMode == kGlCS) st.controlFlag = 1;
      chain = next;
    }
    st.controlFlag = 0;
  }
  // Placed (screen space: at the object's position, without camera) and stored.
  for (int k = 0; k < count; ++k) {
    const int j = firstColumn + k;
    st.j = j;
    st.X = b.points[k][0], st.Y = b.points[k][1], st.Z = b.points[k][2];
    st.u = b.u[k], st.v = b.v[k];
    const CameraPoint p =
        o.kind == kPostprocessor
            ? CameraPoint{st.X + o.x / 64.0, st.Y + o.y / 64.0, st.Z}
            : transformPoint(sources.cameras, o.x + 64 * st.X, o.y + 64 * st.Y, o.z + 64 * st.Z,
                             true, o.kind == kSprite ? b.spriteOffsets[k] : CameraPoint{0, 0, 0});
    GridVertex& g = grid(i, j);
    g.position[0] = p.x;
    g.position[1] = p.z;
    g.position[2] = p.y;
    g.tu = st.u * o.repeatU;
    g.tv = st.v * o.repeatV;
  }
}

void MeshBuilder::normalsOfRow(int i, int normalMode) {
  for (int j = 0; j <= nU_; ++j) {
    GridVertex& a = grid(i, j);
    if (j == nU_) {
      // The seam of closed surfaces is smooth: the last column takes the first's normal.
      std::copy_n(grid(i, 0).normal, 3, a.normal);
      continue;
    }
    const double* A = a.position;
    // Column j + 1 exists for every j < nU; row i + 1 for every i < nV.
    const double* right = i == 0     ? grid(i + 1, j + 1).position
                          : i == nV_ ? grid(i - 1, j + 1).position
                                     : grid(i, j + 1).position;
    const double* below = i == nV_ ? grid(i - 1, j).position : grid(i + 1, j).position;
    // Plain numbers, not arrays: edge arrays stored and read back as pairs stalled the loads on
    // the stores (a third of a modifier-free sphere's build).
    const bool last = i == nV_;
    const double e1x = last ? A[0] - right[0] : right[0] - A[0];
    const double e1y = last ? A[1] - right[1] : right[1] - A[1];
    const double e1z = last ? A[2] - right[2] : right[2] - A[2];
    const double e2x = below[0] - A[0], e2y = below[1] - A[1], e2z = below[2] - A[2];
    double n[3] = {e1y * e2z - e1z * e2y, e1z * e2x - e1x * e2z, e1x * e2y - e1y * e2x};
    const double length = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
    if (length != 0) {
      const double s = normalMode == 1                        ? 0
                       : (normalMode == 2 || normalMode == 4) ? -1 / length
                                                              : 1 / length;
      for (double& c : n) c *= s;
    }
    std::copy_n(n, 3, a.normal);
  }
}

void MeshBuilder::trianglesOfRow(int i, int first) {
  // Each grid vertex takes part in up to six triangle corners of this row: converted once here.
  std::array<std::array<MeshVertex, 257>, 2> rows;
  for (int r = 0; r < 2; ++r) {
    for (int j = 0; j <= nU_; ++j) {
      const GridVertex& g = grid(i + r, j);
      rows[r][j] = {{static_cast<float>(g.position[0]), static_cast<float>(g.position[1]),
                     static_cast<float>(g.position[2])},
                    {static_cast<float>(g.normal[0]), static_cast<float>(g.normal[1]),
                     static_cast<float>(g.normal[2])},
                    0xFFFFFFFFu,
                    static_cast<float>(g.tu),
                    static_cast<float>(g.tv)};
    }
  }
  MeshVertex* out = vertices.vertices.get() + first + 6 * i * nU_;
  for (int j = 0; j < nU_; ++j) {
    const MeshVertex &p00 = rows[0][j], &p01 = rows[0][j + 1], &p10 = rows[1][j],
                     &p11 = rows[1][j + 1];
    out[0] = p00, out[1] = p01, out[2] = p10, out[3] = p01, out[4] = p11, out[5] = p10;
    out += 6;
  }
}

}  // namespace wf
