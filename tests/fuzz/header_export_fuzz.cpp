// Damaged packs exported as the intro's C header: whatever names a pack holds, none leaves its
// comment, so a pack cannot put code into the intro's build.
#include <cstdlib>
#include <string_view>

#include "fuzz_support.h"
#include "pack/complex_pack.h"
#include "pack/header_export.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  wf::Workspace& ws = wf::fuzz::workspace();
  wf::readPack(ws, std::string_view(reinterpret_cast<const char*>(data), size));
  const std::string header = wf::writeHeader(ws);
  for (std::size_t k = 0; k < header.size(); ++k) {
    const auto c = static_cast<unsigned char>(header[k]);
    // Only line feeds end lines, and no line is spliced onto the next.
    if ((c < 0x20 && c != '\n') || c == 0x7f) std::abort();
    if (c == '\n' && k > 0 && header[k - 1] == '\\') std::abort();
  }
  return 0;
}
