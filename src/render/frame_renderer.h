#pragma once
// The frame loop: one frame of the current scene through the device. The animation clock, the
// tracker, the render-scene list, lights, the two drawing passes with their blend modes and the
// pseudo-objects that change the drawing for the objects after them.

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "geometry/mesh_cache.h"
#include "model/workspace.h"
#include "render/device.h"

namespace wf {

struct ViewSettings {
  bool orthographic = false;
  bool wireframe = false;
  bool clean = false;        // no sun or lamp meshes, no "nrml:unv" objects
  bool groupFilter = false;  // only the objects sharing the selected object's control object
  int layout = 0;            // 0 one view, 1 four views
  int gridMode = 0;          // 2: one reference grid, 3: two
};

class FrameRenderer {
 public:
  // Attaches itself to the workspace: "RenderScene" texture commands render through it.
  FrameRenderer(Workspace& ws, Device& device);
  ~FrameRenderer();

  // Uploads every texture copy of the workspace to the device (after a pack load).
  void uploadAllTextures();
  // The current slot's copy goes to the device as it stands: its pixels (kind 0), or a new size
  // or kind. The copy itself follows the stage in the workspace, where the edits keep it.
  void uploadCurrentTexture();
  // Renders one tick at the time `nowMs` (milliseconds of the frame clock) and reads the picture
  // back. A frame is not an edit: what it changes (clones, the gizmo slot, playback) is not
  // reported as a change; what the windows show of playback is returned instead.
  PlaybackState renderTick(double nowMs);
  // The same tick without reading the picture back, for a window that shows the device's frame
  // itself (the intro): reading back waits for the graphics processor to finish the frame.
  PlaybackState drawTick(double nowMs);
  const std::vector<uint32_t>& picture() const { return picture_; }

  // The object of the current scene under back-buffer point (x, y), by identity colours, or -1
  // for the background. Postprocessors and sprites cannot be picked.
  int pick(int x, int y);

  ViewSettings view;
  double frozenClock = 0;  // the clock shown while it is frozen

  // The parts of a frame a pack may never need. The program's table (frame_passes.cpp) holds
  // all; an intro's tables leave out the objects when no scene of its pack holds one, the scene
  // drawn into a texture when no texture of its pack has a "RenderScene" command, and the
  // editing overlays and the four-view layout always, so the intro does not link them.
  struct Passes {
    void (FrameRenderer::*objects)();   // the lights and both drawing passes of the scene
    void (FrameRenderer::*overlays)();  // grids, axes, control links and the gizmo
    void (FrameRenderer::*fourViews)(double nowMs);  // the tick in the four-view layout
    // A scene drawn into a texture stage, for the texture engine's "RenderScene" commands.
    void (FrameRenderer::*sceneIntoTexture)(int scene, int camera, int stage);
  };
  static const Passes kPasses;

 private:
  void frame(double nowMs);
  void lightAndDrawObjects();
  void setUpLights();
  void drawScene();
  void drawObject(int index, bool secondPass);
  // The mesh of the current object: kept from an earlier frame when nothing it reads changed.
  MeshView currentMesh();
  void drawOverlays();
  void drawFourViews(double nowMs);
  void drawLines(const std::vector<float>& points, float grey);

 public:
  struct Quadrant;  // one view of the four-view layout
  struct Hook;

 private:
  static const Quadrant* quadrantAt(int x, int y);
  // The camera, view mode and viewport of one view of the four-view layout.
  void enterQuadrant(const Quadrant& v, const CameraSlot& freeCamera);
  void renderSceneIntoTexture(int scene, int camera, int stage);

  Workspace& ws_;
  Device& device_;
  const int textureSet_;  // the device's textures this renderer draws with, and no other
  std::vector<uint32_t> picture_;
  // The size and kind each device texture was last made with.
  struct DeviceShape {
    int size = 0, kind = -1;
  };
  std::array<DeviceShape, kDeviceTextureCount> deviceShapes_{};
  PlaybackState playback_;
  double nowMs_ = 0;
  std::unique_ptr<MeshCache> meshes_ = kMakeMeshCache ? kMakeMeshCache() : nullptr;
  int quadrant_ = 0;  // which of the four views is being drawn: each keeps its own meshes
};

}  // namespace wf
