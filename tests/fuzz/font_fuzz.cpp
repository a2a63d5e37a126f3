// Font files and the text drawn with them: a font is taken only when its header is right, and
// "DrwTxt" draws whatever glyph bytes and text it is given inside its picture.
#include <algorithm>
#include <string_view>

#include "fuzz_support.h"
#include "texgen/executor.h"
#include "texgen/font.h"
#include "texgen/texture_operations.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  wf::Workspace& ws = wf::fuzz::workspace();
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  wf::parseFont(bytes, ws.textures.font);
  // The bytes behind the font are the text, the size and the three parameters.
  const std::string_view rest =
      bytes.substr(std::min(bytes.size(), static_cast<std::size_t>(wf::kFontBytes)));
  wf::TextureStore& store = ws.textures.store;
  store.switchSlot(0);
  store.working.size = 16 << (size % 4);
  store.working.commandCount = 2;
  wf::TextureCommand& c = store.currentSlot().commands[1];
  c.operation = wf::kOpDrwTxt;
  for (int j = 0; j < 3; ++j) c.params[j] = rest.size() > static_cast<size_t>(j) ? rest[j] : 0;
  c.setText(rest.substr(std::min<size_t>(3, rest.size())));
  wf::regenerate(ws.textures, ws.random);
  return 0;
}
