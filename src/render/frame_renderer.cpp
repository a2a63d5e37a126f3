#include "render/frame_renderer.h"

#include <cmath>

#include "geometry/clones.h"
#include "geometry/modifiers.h"
#include "texgen/executor.h"

namespace wf {

namespace {

constexpr uint32_t kClearGrey = 0x787878;
constexpr double kClockStep = 0.0030679618939757347;  // close to pi / 1024 per millisecond

Cull cullingFor(int normalMode) {
  switch (normalMode) {
    case 0:
    case 3:
      return Cull::kCounterClockwise;
    case 2:
    case 4:
      return Cull::kClockwise;
    default:
      return Cull::kNone;  // "0": flat-lit faces seen from both sides
  }
}

}  // namespace

FrameRenderer::FrameRenderer(Workspace& ws, Device& device) : ws_(ws), device_(device) {
  ws_.textures.renderScene = [this](int scene, int camera, int stage) {
    renderSceneIntoTexture(scene, camera, stage);
  };
  uploadAllTextures();
}

FrameRenderer::~FrameRenderer() {
  ws_.textures.renderScene = nullptr;
}

void FrameRenderer::uploadAllTextures() {
  for (int t = 0; t < kDeviceTextureCount; ++t) {
    const TextureCopy& copy = ws_.deviceTextures.textures[t];
    device_.recreateTexture(t, copy.size, copy.kind);
    if (copy.kind == kKindNormal) device_.uploadTexture(t, copy.size, copy.pixels.data());
  }
}

void FrameRenderer::renderTick(double nowMs) {
  nowMs_ = nowMs;
  if (view.layout == 0) {
    device_.setViewport(0, 0, kBackBufferWidth, kBackBufferHeight);
    frame(nowMs);
  } else {
    // Four views: the current camera bottom right, then front, side and top views around its
    // focus, each a full frame.
    constexpr int w = kBackBufferWidth, h = kBackBufferHeight;
    const CameraSlot saved = ws_.cameras.current;
    const ViewMode savedMode = ws_.cameras.viewMode;
    device_.setViewport(w / 2 + 1, h / 2 + 1, w / 2 - 1, h / 2 - 1);
    frame(nowMs);
    CameraSlot& c = ws_.cameras.current;
    struct View {
      int x, y, width, height;
      double ax, ay, az;
      ViewMode mode;
    };
    const View views[3] = {{0, 0, w / 2, h / 2, 0, 0, -100, ViewMode::kNormal},
                           {w / 2 + 1, 0, w / 2 - 1, h / 2, 100, 0, 0, ViewMode::kNormal},
                           {0, h / 2 + 1, w / 2, h / 2 - 1, 0, 0, -100, ViewMode::kUp}};
    for (const View& v : views) {
      c = saved;
      c.aimX = saved.focusX + v.ax, c.aimY = saved.focusY + v.ay, c.aimZ = saved.focusZ + v.az;
      c.roll = 0;
      ws_.cameras.viewMode = v.mode;
      device_.setViewport(v.x, v.y, v.width, v.height);
      frame(nowMs);
    }
    ws_.cameras.current = saved;
    ws_.cameras.viewMode = savedMode;
  }
  picture_ = device_.readBack();
}

void FrameRenderer::frame(double nowMs) {
  device_.setFog(false, 0, 0, 0);
  struct Entry {
    int scene, camera;
  };
  std::vector<Entry> list;
  {
    const Scene& s = ws_.scenes.current();
    for (int i = 0; i < s.objectCount; ++i) {
      const SceneObject& o = s.objects[i];
      if (o.kind == kRenderScene && o.x >= 0 && o.x < kSceneCount) list.push_back({o.x, o.y});
    }
  }
  BuildState& build = ws_.meshes.state;
  if (!ws_.clock.frozen) {
    frozenClock = (nowMs * build.timeScale / 256 - ws_.clock.timeOrigin) * kClockStep;
  }
  build.clock = frozenClock;
  ws_.textures.clock = frozenClock;
  if (ws_.tracker.playing()) ws_.tracker.advance(ws_.trackerTargets(), nowMs);

  device_.setProjection(view.orthographic);
  device_.setWireframe(view.wireframe);
  device_.setDepth(true, true);
  device_.clear(true, true, kClearGrey);
  device_.setShading(2);
  for (int stage = 0; stage < 3; ++stage) device_.setTextureFilter(stage, 2);

  const int scene = ws_.scenes.currentScene;
  if (list.empty()) list.push_back({scene, 255});
  for (const Entry& e : list) {
    ws_.scenes.currentScene = static_cast<uint8_t>(e.scene);
    const CameraSlot saved = ws_.cameras.current;
    // Slot 255, and any field outside the table, stands for the current camera itself.
    if (e.camera >= 0 && e.camera < kCameraSlots) ws_.cameras.current = ws_.cameras.slots[e.camera];
    ws_.cameras.rotation = deriveViewRotation(ws_.cameras.current);
    setUpLights();
    drawScene();
    ws_.cameras.current = saved;
  }
  ws_.scenes.currentScene = static_cast<uint8_t>(scene);
}

void FrameRenderer::setUpLights() {
  const Scene& s = ws_.scenes.current();
  const CameraState& cams = ws_.cameras;
  const ViewRotation& r = cams.rotation;
  const double scale = cams.current.scale;
  auto rotate = [&](double dx, double dy, double dz) {
    const double t1 = r.cosA * dx - r.sinA * dy, t2 = r.cosA * dy + r.sinA * dx;
    const double u = r.cosB * t2 - r.sinB * dz;
    return std::array<double, 3>{r.cosC * t1 - r.sinC * u, r.cosC * u + r.sinC * t1,
                                 r.cosB * dz + r.sinB * t2};
  };
  std::vector<DeviceLight> lights;
  BuildState& st = ws_.meshes.state;
  for (int i = 0; i < s.objectCount && lights.size() < 8; ++i) {
    const SceneObject& o = s.objects[i];
    if (o.kind != kSun && o.kind != kLamp) continue;
    const Material& m = ws_.materials.materials[o.material];
    DeviceLight light;
    light.diffuse = m.diffuse, light.ambient = m.ambient, light.specular = m.specular;
    light.attenuation[0] = 0;
    light.attenuation[1] = o.sizeY / 64.0f;
    light.attenuation[2] = o.sizeZ / 64.0f;
    // Where the object's own list moves the origin.
    st.X = st.Y = st.Z = 0;
    st.controlFlag = 0;
    st.builtObject = i;
    applyModifierStack(st, s, i);
    std::array<double, 3> v;
    if (o.kind == kSun) {
      light.directional = true;
      v = rotate(st.X - o.x / 64.0, st.Y - o.y / 64.0, st.Z - o.z / 64.0);
    } else {
      light.directional = false;
      const CameraSlot& c = cams.current;
      v = rotate((o.x - c.focusX) / 64 + st.X, (o.y - c.focusY) / 64 + st.Y,
                 (o.z - c.focusZ) / 64 + st.Z);
    }
    // Stored as (x', z', y'), like vertices, scaled by the camera; no view-mode swap for lights.
    light.vector[0] = static_cast<float>(v[0] * scale);
    light.vector[1] = static_cast<float>(v[2] * scale);
    light.vector[2] = static_cast<float>(v[1] * scale);
    if (light.attenuation[1] == 0 && light.attenuation[2] == 0) light.attenuation[0] = 1;
    lights.push_back(light);
  }
  device_.setLights(lights);
}

void FrameRenderer::drawScene() {
  expandClones(ws_.scenes, ws_.random);
  Scene& s = ws_.scenes.current();
  const int selected = s.currentObject;
  const SceneObject& chosen = s.objects[selected];
  auto filtered = [&](const SceneObject& o) {
    return view.groupFilter &&
           (o.controlObject != chosen.controlObject || chosen.controlMode == kNoControl);
  };
  for (int pass = 0; pass < 2; ++pass) {
    if (pass == 1) {
      device_.setDepth(true, false);
      device_.setBlend(1);
    }
    for (int i = 0; i < s.objectCount; ++i) {
      const SceneObject& o = s.objects[i];
      if (filtered(o) || (pass == 0) != (o.blend == 0)) continue;
      if (pass == 0 && view.clean && (o.kind == kSun || o.kind == kLamp)) continue;
      drawObject(i, pass == 1);
    }
  }
  device_.setDepth(true, true);
  device_.setBlend(0);
  s.currentObject = static_cast<uint8_t>(selected);
}

void FrameRenderer::drawObject(int index, bool secondPass) {
  Scene& s = ws_.scenes.current();
  const SceneObject& o = s.objects[index];
  switch (o.kind) {
    case kSetTexFilter:
      device_.setTextureFilter(0, o.x), device_.setTextureFilter(1, o.y),
          device_.setTextureFilter(2, o.z);
      return;
    case kSetShadeMode:
      device_.setShading(o.x);
      return;
    case kCamFlipY:
      ws_.cameras.current.aimX = -ws_.cameras.current.aimX;
      return;
    case kFog: {
      const Color4& a = ws_.materials.materials[o.material].ambient;
      // Each channel times 256, not clamped: a bright ambient spills into its neighbour.
      const uint32_t rgb = (static_cast<uint32_t>(static_cast<int32_t>(a.r * 256)) << 16) |
                           (static_cast<uint32_t>(static_cast<int32_t>(a.g * 256)) << 8) |
                           static_cast<uint32_t>(static_cast<int32_t>(a.b * 256));
      const double scale = ws_.cameras.current.scale;
      device_.setFog(true, rgb, static_cast<float>(o.sizeX * scale / 3),
                     static_cast<float>(o.sizeY * scale / 3));
      return;
    }
    case kCalcTexture:
      if (ws_.textures.liveMode) {
        TextureStore& store = ws_.textures.store;
        const int slot = store.working.currentSlot, size = store.working.size,
                  count = store.working.commandCount;
        store.switchSlot(o.texture);
        regenerate(ws_.textures, ws_.random);
        uploadCurrentTexture(ws_.deviceTextures, store);
        const TextureCopy& copy = ws_.deviceTextures.textures[o.texture];
        if (copy.kind == kKindNormal)
          device_.uploadTexture(o.texture, copy.size, copy.pixels.data());
        store.switchSlot(slot);
        store.working.size = size;
        store.working.commandCount = count;
      }
      return;
    default:
      break;
  }
  s.currentObject = static_cast<uint8_t>(index);
  ws_.meshes.buildCurrentObject(ws_.meshSources());
  if (o.normalMode != 5) device_.setCulling(cullingFor(o.normalMode));
  if (view.clean && o.normalMode == 5) return;
  if (secondPass) device_.setBlend(o.blend);
  device_.applyMaterial(ws_.materials.materials[o.material], o.texture);
  const VertexArray& v = ws_.meshes.vertices;
  switch (o.kind) {
    case kZbufCleaner:
      device_.clear(false, true, 0);
      break;
    case kRenderScene:
      break;
    case kCopyToTexture:
      device_.copyBackBufferToTexture(o.texture);
      break;
    case kPostprocessor:
      device_.setDepth(false, false);
      device_.draw(v.vertices.get(), v.vertexCount);
      device_.setDepth(true, !secondPass);
      break;
    default:
      device_.draw(v.vertices.get(), v.vertexCount);
      break;
  }
  if (secondPass && o.blend == 6) {
    device_.setDepth(true, false);
    device_.setBlend(1);
  }
}

void FrameRenderer::renderSceneIntoTexture(int scene, int camera, int stage) {
  if (scene >= 128) return;
  // The picture of scene `scene` through camera slot `camera`, sampled to S x S and stored upside
  // down, goes into the RGB of stage `stage`; the renderer's own state is put back.
  const int previousScene = ws_.scenes.currentScene;
  const CameraSlot previousCamera = ws_.cameras.current;
  const ViewSettings previousView = view;
  const BuildState previousBuild = ws_.meshes.state;
  // The texture being regenerated owns the stage store: "calc texture" objects of the pictured
  // scene must not regenerate into it meanwhile.
  const bool previousLive = ws_.textures.liveMode;
  ws_.textures.liveMode = false;
  ws_.scenes.currentScene = static_cast<uint8_t>(scene % kSceneCount);
  if (camera >= 0 && camera < kCameraSlots) ws_.cameras.current = ws_.cameras.slots[camera];
  view.clean = true;
  view.layout = 0;
  device_.setViewport(0, 0, kBackBufferWidth, kBackBufferHeight);
  frame(nowMs_);
  const std::vector<uint32_t> shot = device_.readBack();
  ws_.scenes.currentScene = static_cast<uint8_t>(previousScene);
  ws_.cameras.current = previousCamera;
  view = previousView;
  ws_.meshes.state = previousBuild;
  ws_.textures.liveMode = previousLive;

  TextureStore& store = ws_.textures.store;
  const int size = store.working.size;
  uint8_t* target = store.stage(stage);
  const int stepX = kBackBufferWidth * 256 / size, stepY = kBackBufferHeight * 256 / size;
  for (int r = 0; r < size; ++r) {
    const int sourceRow = r * stepY / 256;
    uint8_t* row = target + 4 * static_cast<std::size_t>(size - 1 - r) * size;
    for (int c = 0; c < size; ++c) {
      const uint32_t p =
          shot[static_cast<std::size_t>(sourceRow) * kBackBufferWidth + c * stepX / 256];
      row[4 * c] = p & 0xFF, row[4 * c + 1] = (p >> 8) & 0xFF, row[4 * c + 2] = (p >> 16) & 0xFF;
    }
  }
}

}  // namespace wf
