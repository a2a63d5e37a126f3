// Two damaged packs merged, then saved, exported and counted: the offsets the merge computes from
// hostile numbers must keep every copy inside the tables.
#include <string_view>

#include "fuzz_support.h"
#include "pack/complex_pack.h"
#include "pack/header_export.h"
#include "pack/pack_merge.h"
#include "pack/statistics.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  wf::Workspace& ws = wf::fuzz::workspace();
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const std::size_t half = bytes.find("fontname:", 1);
  wf::readPack(ws, bytes.substr(0, half));
  const auto kept = wf::takeMergeCopy(ws);
  wf::readPack(ws, half == std::string_view::npos ? bytes : bytes.substr(half));
  wf::appendMergeCopy(ws, *kept);
  wf::writePack(ws);
  wf::writeHeader(ws);
  wf::statisticsText(ws);
  return 0;
}
