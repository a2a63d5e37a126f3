/*
 * Marks the slots that meshes of any scene read, then regenerates the requested slots one by one,
 * uploading each after its step.
 */
#include "render/textures_on_device.h"

#include "workspace/texture_regeneration.h"

namespace wf {

void makeTexturesOnTheDevice(Workspace& ws, FrameRenderer& renderer,
                             const std::vector<int>& slots) {
  std::vector<bool> heightMap(kDeviceTextureCount, false);
  for (int scene = 0; scene < ws.scenes.sceneCount; ++scene) {
    for (int slot : slotsReadByMeshes(ws, scene)) heightMap[slot] = true;
  }
  TextureRegeneration regeneration(ws, slots);
  while (!regeneration.done()) {
    const int slot = regeneration.nextSlot();
    regeneration.step();
    renderer.uploadCurrentTexture();
    // Swapping with an empty vector releases the memory, whereas clear() would keep the capacity.
    if (!heightMap[slot]) std::vector<uint8_t>().swap(ws.deviceTextures.textures[slot].pixels);
  }
}

}  // namespace wf
