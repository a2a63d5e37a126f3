/*
 * Applies a new size or kind to the current texture slot and has its device copy recreated to
 * match.
 */
#include "workspace/texture_slot_editing.h"

#include "texgen/executor.h"

namespace wf {

void resizeCurrentTexture(Workspace& ws, int size) {
  TextureStore& store = ws.textures.store;
  store.working.size = size;
  store.currentSlot().size = size;
  const int kind = store.currentSlot().kind;
  if (kind == kKindNormal || kind == kKindRenderTarget) {
    recreateTextureCopy(ws.deviceTextures, store.working.currentSlot, size, kind);
  }
  regenerate(ws.textures, ws.random);
  // Read after the run, since the new size can change how many stages the list fills.
  store.working.shownStage = store.lastStage();
}

void setCurrentTextureKind(Workspace& ws, int kind) {
  TextureStore& store = ws.textures.store;
  store.currentSlot().kind = kind;
  recreateTextureCopy(ws.deviceTextures, store.working.currentSlot, store.working.size, kind);
}

}  // namespace wf
