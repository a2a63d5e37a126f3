#pragma once
// Wavefront OBJ text of built meshes: per object an "o" line, then each vertex of its triangle
// list in order ("v" with the stored position components, "vt", "vn") and one "f" per triangle.
// Vertices are not welded, so the file holds exactly the vertices built.

#include <string>
#include <string_view>
#include <utility>

#include "geometry/mesh_vertex.h"

namespace wf::cli {

// "object3_landscape_on_sphere": the "o" name of object `index` of kind `kind`; a kind past the
// table (from a damaged or future file) is named by its number.
std::string objectName(int index, int kind);

class ObjWriter {
 public:
  void addObject(std::string_view name, const VertexArray& mesh);
  // The text added since the last call; a caller writes it out object by object, so memory does
  // not grow with the file.
  std::string takeText() { return std::exchange(text_, {}); }

 private:
  std::string text_ = "# Wobbleforge mesh export: camera-space positions as stored (x', z', y')\n";
  long written_ = 0;  // vertices before this object; OBJ indices count from 1
};

}  // namespace wf::cli
