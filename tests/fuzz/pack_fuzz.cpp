// Damaged packs: readPack must never read past the bytes, and the workspace must stay writable.
#include <string_view>

#include "fuzz_support.h"
#include "pack/complex_pack.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  wf::Workspace& ws = wf::fuzz::workspace();
  // Regeneration runs the operations, which the texture script target covers; here the reader.
  wf::readPack(ws, std::string_view(reinterpret_cast<const char*>(data), size));
  wf::writePack(ws);
  return 0;
}
