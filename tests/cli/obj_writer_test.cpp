// The OBJ writer's numbers are printf's "%.9g" and "%ld", character for character, for every kind
// of float a mesh can hold.

#include "cli/obj_writer.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdio>
#include <limits>
#include <random>
#include <string>

namespace wf::cli {
namespace {

// Builds a mesh from hand-picked and random floats, has ObjWriter turn it into text, and compares
// that with the same lines printed by snprintf. Both sides read the same mesh, so a mismatch
// points at the formatting or the line order. The expected text gives v, vt and vn for each vertex
// first and the faces after them.
std::string printed(const char* format, double a, double b, double c) {
  char line[128];
  std::snprintf(line, sizeof line, format, a, b, c);
  return line;
}

TEST(ObjWriter, NumbersAreWrittenAsPrintfWritesThem) {
  std::vector<float> values = {0.0f,
                               -0.0f,
                               1.0f,
                               -1.5f,
                               1e-5f,
                               123456789.0f,
                               1e30f,
                               -3e-38f,
                               std::numeric_limits<float>::denorm_min(),
                               std::numeric_limits<float>::max(),
                               std::numeric_limits<float>::infinity(),
                               -std::numeric_limits<float>::infinity()};
  std::mt19937 random(3);
  // Random bit patterns can also be subnormals or NaNs, which a range of ordinary numbers would
  // miss; the fixed seed repeats them on each run.
  for (int k = 0; k < 3000; ++k)
    values.push_back(std::bit_cast<float>(static_cast<uint32_t>(random())));
  VertexArray mesh;
  mesh.vertexCount = static_cast<int>(values.size() / 3 * 3);
  for (int v = 0; v < mesh.vertexCount; ++v) {
    MeshVertex& m = mesh.vertices[v];
    // The offsets wrap: with 3012 values, vertex 3011 takes values[0] and values[1], so each value
    // passes through each position column.
    const float a = values[v], b = values[(v + 1) % values.size()],
                c = values[(v + 2) % values.size()];
    m.position[0] = a, m.position[1] = b, m.position[2] = c;
    m.u = b, m.v = c;
    m.normal[0] = c, m.normal[1] = a, m.normal[2] = b;
  }
  ObjWriter writer;
  // Drops what a new writer already holds, so the comparison starts at the object line.
  writer.takeText();
  writer.addObject("o1", mesh);
  std::string expected = "o o1\n";
  for (int v = 0; v < mesh.vertexCount; ++v) {
    const MeshVertex& m = mesh.vertices[v];
    expected += printed("v %.9g %.9g %.9g\n", m.position[0], m.position[1], m.position[2]);
    char uv[96];
    std::snprintf(uv, sizeof uv, "vt %.9g %.9g\n", double{m.u}, double{m.v});
    expected += uv;
    expected += printed("vn %.9g %.9g %.9g\n", m.normal[0], m.normal[1], m.normal[2]);
  }
  for (long t = 0; t < mesh.vertexCount / 3; ++t) {
    // OBJ indices start at 1: triangle t = 1 uses vertices 4, 5 and 6.
    const long a = 3 * t + 1, b = a + 1, c = a + 2;
    char face[128];
    std::snprintf(face, sizeof face, "f %ld/%ld/%ld %ld/%ld/%ld %ld/%ld/%ld\n", a, a, a, b, b, b, c,
                  c, c);
    expected += face;
  }
  EXPECT_EQ(writer.takeText(), expected);
}

}  // namespace
}  // namespace wf::cli
