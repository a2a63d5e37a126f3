#pragma once
// The text form of a material: sixteen numbers and the name, one line each. Packs hold one line
// per material, ".wmt" files exactly one, and the C header export the same line with the name
// behind "//" so the compiler skips it.

#include <cstddef>
#include <string>
#include <string_view>

#include "base/diagnostic.h"
#include "render/material.h"

namespace wf {

std::string writeMaterialLine(const Material& m);
std::string writeMaterialCommentLine(const Material& m);

struct MaterialReadResult {
  Diagnostics diagnostics;
  std::size_t end = 0;  // behind the line feed that ends the line, or the end of the text
};

// Reads one line starting at its first number. A line without "mname=" keeps the old name.
MaterialReadResult readMaterialLine(Material& m, std::string_view text, std::size_t position = 0);

}  // namespace wf
