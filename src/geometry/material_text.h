#pragma once
// The text form of a material: sixteen numbers and the name, one line each. Packs hold one line
// per material, ".wmt" files exactly one, and the C header export the same line with the name
// behind "//" so the compiler skips it.

#include <cstddef>
#include <string>
#include <string_view>

#include "base/diagnostic.h"
#include "base/result.h"
#include "base/text_scan.h"
#include "geometry/material.h"

namespace wf {

inline constexpr int kMaterialNumbers = 16;

std::string writeMaterialLine(const Material& m);
// The sixteen numbers of a material line (colours in 64ths, power, map, depth, stages) put into
// `m`; its name stays. The line reader and the header's reader share it.
void setMaterialNumbers(Material& m, const int32_t (&v)[kMaterialNumbers]);
std::string writeMaterialCommentLine(const Material& m);

// Reads one line starting at its first number. A line without "mname=" keeps the old name. A
// reader of a larger text passes its line counter.
ReadResult readMaterialLine(Material& m, std::string_view text, std::size_t position = 0,
                            TextLines* lines = nullptr);

// A single-material file (".wmt") holds exactly one material line. The name chosen in a save
// dialog gets ".wmt" unless it contains it somewhere.
std::string materialFileName(std::string_view chosen);

}  // namespace wf
