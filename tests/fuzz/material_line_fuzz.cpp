// Damaged material lines.
#include <string_view>

#include "fuzz_support.h"
#include "geometry/material_text.h"

// Reads the input into the first material, which keeps its state between inputs, then writes that
// material out.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  wf::Material& m = wf::fuzz::workspace().materials.materials[0];
  wf::readMaterialLine(m, std::string_view(reinterpret_cast<const char*>(data), size));
  wf::writeMaterialLine(m);
  return 0;
}
