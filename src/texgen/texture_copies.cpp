/*
 * Keeps the processor's copies in step with the texture store, replacing a copy's pixels with the
 * shown stage on upload.
 */
#include "texgen/texture_copies.h"

#include <algorithm>

namespace wf {

void recreateTextureCopy(TextureCopies& copies, int slot, int size, int kind) {
  TextureCopy& t = copies.textures[slot];
  t.size = size;
  t.kind = kind;
  t.pixels.clear();
  t.pixels.shrink_to_fit();
}

void uploadCurrentTexture(TextureCopies& copies, const TextureStore& store) {
  const int slot = store.working.currentSlot;
  TextureCopy& t = copies.textures[slot];
  if (t.kind != kKindNormal) return;
  const int size = store.working.size;
  if (t.size != size) recreateTextureCopy(copies, slot, size, t.kind);
  // Needed even when the size already matches, since a copy's pixels are empty until its first
  // upload.
  t.pixels.resize(static_cast<std::size_t>(size) * size * 4);
  std::copy_n(store.shownPixels(), t.pixels.size(), t.pixels.begin());
}

}  // namespace wf
