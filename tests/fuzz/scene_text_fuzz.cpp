// Damaged scene texts and layers, read and then built: every object read must be buildable.
#include <string_view>

#include "fuzz_support.h"
#include "geometry/clones.h"
#include "geometry/scene_text.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  wf::Workspace& ws = wf::fuzz::workspace();
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  if (size > 0 && data[0] & 1) {
    wf::readSceneLayer(ws.scenes, text.substr(1));
  } else {
    wf::readSceneText(ws.scenes, text);
  }
  wf::expandClones(ws.scenes, ws.random);
  ws.cameras.rotation = wf::deriveViewRotation(ws.cameras.current);
  wf::Scene& scene = ws.scenes.current();
  for (int i = 0; i < scene.objectCount && i < 8; ++i) {
    scene.currentObject = static_cast<uint8_t>(i);
    // Keep the grids small so a run tries many inputs.
    scene.objects[i].gridU = static_cast<uint8_t>(scene.objects[i].gridU % 17);
    scene.objects[i].gridV = static_cast<uint8_t>(scene.objects[i].gridV % 17);
    ws.meshes.buildCurrentObject(ws.meshSources());
  }
  wf::writeSceneText(ws.scenes);
  return 0;
}
