#include "cli/obj_writer.h"

#include <charconv>

#include "geometry/scene.h"

namespace wf::cli {

namespace {

// A line of a keyword and numbers, each written as printf's "%.9g" (or "%ld") writes it: nine
// significant digits bring every float back exactly.
class Line {
 public:
  Line(std::string& out, std::string_view keyword) : out_(out) { out_ += keyword; }
  ~Line() { out_ += '\n'; }
  Line& operator<<(float value) { return put(double{value}); }
  Line& operator<<(long value) { return put(value); }
  Line& slash(long value) {
    char text[24];
    out_ += '/';
    out_.append(text, std::to_chars(text, text + sizeof text, value).ptr);
    return *this;
  }

 private:
  Line& put(double value) {
    char text[32];
    out_ += ' ';
    out_.append(text,
                std::to_chars(text, text + sizeof text, value, std::chars_format::general, 9).ptr);
    return *this;
  }
  Line& put(long value) {
    char text[24];
    out_ += ' ';
    out_.append(text, std::to_chars(text, text + sizeof text, value).ptr);
    return *this;
  }
  std::string& out_;
};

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
    Line(text_, "v") << v.position[0] << v.position[1] << v.position[2];
    Line(text_, "vt") << v.u << v.v;
    Line(text_, "vn") << v.normal[0] << v.normal[1] << v.normal[2];
  }
  for (int t = 0; t < mesh.vertexCount / 3; ++t) {
    const long a = written_ + 3 * t + 1, b = a + 1, c = a + 2;
    // "f a/a/a b/b/b c/c/c": vertex, texture and normal numbers are the same.
    Line face(text_, "f");
    for (long k : {a, b, c}) (face << k).slash(k).slash(k);
  }
  written_ += mesh.vertexCount;
}

}  // namespace wf::cli
