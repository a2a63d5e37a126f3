#pragma once
// The text form of a material: sixteen numbers and the name, one line each. Packs hold one line
// per material, ".wmt" files exactly one, and the C header export the same line with the name
// behind "//" so the compiler skips it.

#include <cstddef>
#include <string>
#include <string_view>

#include "base/diagnostic.h"
#include "base/text_scan.h"
#include "geometry/material.h"

namespace wf {

std::string writeMaterialLine(const Material& m);
std::string writeMaterialCommentLine(const Material& m);

struct MaterialReadResult {
  Diagnostics diagnostics;
  std::size_t end = 0;  // behind the line feed that ends the line, or the end of the text
};

// Reads one line starting at its first number. A line without "mname=" keeps the old name. A
// reader of a larger text passes its line counter.
MaterialReadResult readMaterialLine(Material& m, std::string_view text, std::size_t position = 0,
                                    TextLines* lines = nullptr);

// A single-material file (".wmt") holds exactly one material line. The name chosen in a save
// dialog gets ".wmt" unless it contains it somewhere.
std::string materialFileName(std::string_view chosen);
struct MaterialFileResult {
  bool ok = false;
  std::string error;  // why the file could not be saved or read, or what was damaged
};
MaterialFileResult saveMaterialFile(const std::string& path, const Material& m);
MaterialFileResult loadMaterialFile(const std::string& path, Material& m);

}  // namespace wf
