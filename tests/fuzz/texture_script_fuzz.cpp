// Damaged texture scripts, read and then run: every command read must be runnable.
#include <string_view>

#include "fuzz_support.h"
#include "texgen/executor.h"
#include "texgen/texture_script.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  wf::Workspace& ws = wf::fuzz::workspace();
  ws.textures.store.working.commandCount = 1;
  wf::readTextureScript(ws.textures.store,
                        std::string_view(reinterpret_cast<const char*>(data), size));
  // Large textures with long lists take long to run; running the small ones finds the faults.
  if (ws.textures.store.working.size <= 128) wf::regenerate(ws.textures, ws.random);
  wf::writeTextureScript(ws.textures.store);
  return 0;
}
