#include "cli/obj_writer.h"

#include <cstdio>

#include "geometry/scene.h"

namespace wf::cli {

namespace {
template <typename... Values>
void appendf(std::string& out, const char* format, Values... values) {
  char line[256];
  std::snprintf(line, sizeof line, format, values...);
  out += line;
}
}  // namespace

std::string objectName(int index, int kind) {
  std::string name = "object" + std::to_string(index) + "_";
  const std::string_view kindName = objectKindName(kind);
  if (kindName.empty()) return name + "kind" + std::to_string(kind);
  for (char c : kindName) name += c == ' ' ? '_' : c;
  return name;
}

void ObjWriter::addObject(std::string_view name, const VertexArray& mesh) {
  text_ += "o ";
  text_ += name;
  text_ += '\n';
  for (int k = 0; k < mesh.vertexCount; ++k) {
    const MeshVertex& v = mesh.vertices[k];
    // Nine significant digits bring every float back exactly.
    appendf(text_, "v %.9g %.9g %.9g\n", double{v.position[0]}, double{v.position[1]},
            double{v.position[2]});
    appendf(text_, "vt %.9g %.9g\n", double{v.u}, double{v.v});
    appendf(text_, "vn %.9g %.9g %.9g\n", double{v.normal[0]}, double{v.normal[1]},
            double{v.normal[2]});
  }
  for (int t = 0; t < mesh.vertexCount / 3; ++t) {
    const long a = written_ + 3 * t + 1, b = a + 1, c = a + 2;
    appendf(text_, "f %ld/%ld/%ld %ld/%ld/%ld %ld/%ld/%ld\n", a, a, a, b, b, b, c, c, c);
  }
  written_ += mesh.vertexCount;
}

}  // namespace wf::cli
