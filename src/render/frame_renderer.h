#pragma once
// The frame loop: one frame of the current scene through the device. The animation clock, the
// tracker, the render-scene list, lights, the two drawing passes with their blend modes and the
// pseudo-objects that change the drawing for the objects after them.

#include <cstdint>
#include <vector>

#include "app/workspace.h"
#include "render/device.h"

namespace wf {

struct ViewSettings {
  bool orthographic = false;
  bool wireframe = false;
  bool clean = false;        // no sun or lamp meshes, no "nrml:unv" objects
  bool groupFilter = false;  // only the objects sharing the selected object's control object
  int layout = 0;            // 0 one view, 1 four views
};

class FrameRenderer {
 public:
  // Attaches itself to the workspace: "RenderScene" texture commands render through it.
  FrameRenderer(Workspace& ws, Device& device);
  ~FrameRenderer();

  // Uploads every texture copy of the workspace to the device (after a pack load).
  void uploadAllTextures();
  // Renders one tick at the time `nowMs` (milliseconds of the frame clock) and reads the picture
  // back.
  void renderTick(double nowMs);
  const std::vector<uint32_t>& picture() const { return picture_; }

  ViewSettings view;
  double frozenClock = 0;  // the clock shown while it is frozen

 private:
  void frame(double nowMs);
  void setUpLights();
  void drawScene();
  void drawObject(int index, bool secondPass);
  void renderSceneIntoTexture(int scene, int camera, int stage);

  Workspace& ws_;
  Device& device_;
  std::vector<uint32_t> picture_;
  double nowMs_ = 0;
};

}  // namespace wf
