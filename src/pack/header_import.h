#pragma once
// The C header's arrays read back, as the intro's player interprets them once they are compiled
// in: texture records through the parameter counts of "tnp", the track's first 999 rows, 255
// materials of sixteen bytes, 254 camera slots, the scenes of "geo" and their clone records. The
// intro builds its workspace with it, and tests prove it against the pack the header came from.
//
// What the header leaves out by design, and so never comes back: texture slots from
// "textures_count" on (they start empty), row 999 of the track, material 255 and every material's
// name, camera slot 254, the font's name (the intro carries the font's bytes instead), the
// music's name. Values wider than their array's element type wrap as the compiler stores them:
// texture parameters and material numbers to 8 bits, cameras, positions and modifiers to 16.

#include <cstdint>
#include <span>

#include "base/diagnostic.h"
#include "model/workspace.h"

namespace wf {

struct HeaderArrays {
  std::span<const uint8_t> tdt;
  int texturesCount = 0;
  std::span<const int32_t> tnp;
  std::span<const uint8_t> trackData;
  std::span<const uint8_t> materials;
  std::span<const int16_t> cameraData;
  std::span<const int16_t> geo;
  std::span<const int16_t> clonesData;
};

// Fills a fresh workspace from the arrays; the textures are listed but not generated (the caller
// regenerates them, as after a pack load). Arrays that end early read 0s and are reported.
Diagnostics readHeaderArrays(Workspace& ws, const HeaderArrays& arrays);

}  // namespace wf
