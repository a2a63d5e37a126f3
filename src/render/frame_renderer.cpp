/*
 * Draws the workspace's scenes through a Device and finds the object under a point. drawTick()
 * runs frame() once, or once per view in the four-view layout. frame() sets the clock, advances
 * the tracker, resets the device and then, for each scene on its list, gathers lights, draws
 * opaque before blended objects and adds overlays. The current scene, object, camera and build
 * state are shared through the workspace, so functions set them, call on and put them back.
 * Regenerating a texture can enter frame() again through the hook set in the constructor.
 */
#include "render/frame_renderer.h"

#include <algorithm>
#include <cmath>
#include <span>

#include "geometry/clones.h"
#include "geometry/modifiers.h"
#include "texgen/executor.h"

namespace wf {

namespace {

constexpr uint32_t kClearGrey = 0x787878;
constexpr double kClockStep = 0.0030679618939757347;  // close to pi / 1024 per millisecond

// Mode 5 would land in the default, but both callers skip the call for it, so such an object is
// drawn with whatever culling was last set on the device.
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

// Whether the group filter hides `o`: it shows only the objects that share the selected object's
// control object, and nothing when the selected object follows none.
bool outsideGroup(const SceneObject& o, const SceneObject& selected) {
  return o.controlObject != selected.controlObject || selected.controlMode == kNoControl;
}

}  // namespace

// The four-view layout: the free camera bottom right, then front, side and top views around its
// focus.
struct FrameRenderer::Quadrant {
  int x, y, width, height;
  bool freeCamera;
  // Offset of the aim from the free camera's focus, read only when freeCamera is false.
  double aimX, aimY, aimZ;
  ViewMode mode;
};

namespace {
constexpr int kW = kBackBufferWidth, kH = kBackBufferHeight;
}  // namespace

// The order of the entries is the view number given to the mesh cache: drawFourViews() counts
// through it and pick() gets it by pointer subtraction. The views leave a one-pixel cross between
// them: were the width 640, columns 0 to 319 and 321 to 639 would be covered, and 320 by none.
static const FrameRenderer::Quadrant* quadrantTable() {
  static const FrameRenderer::Quadrant table[4] = {
      {kW / 2 + 1, kH / 2 + 1, kW / 2 - 1, kH / 2 - 1, true, 0, 0, 0, ViewMode::kNormal},
      {0, 0, kW / 2, kH / 2, false, 0, 0, -100, ViewMode::kNormal},
      {kW / 2 + 1, 0, kW / 2 - 1, kH / 2, false, 100, 0, 0, ViewMode::kNormal},
      {0, kH / 2 + 1, kW / 2, kH / 2 - 1, false, 0, 0, -100, ViewMode::kUp}};
  return table;
}

const FrameRenderer::Quadrant* FrameRenderer::quadrantAt(int x, int y) {
  const Quadrant* table = quadrantTable();
  for (int q = 0; q < 4; ++q) {
    const Quadrant& v = table[q];
    if (x >= v.x && x < v.x + v.width && y >= v.y && y < v.y + v.height) return &v;
  }
  // Points on the dividing cross or outside the back buffer count as the free camera's view.
  return &table[0];
}

// Overwrites the workspace's current camera and view mode, so the caller must hold copies and
// restore them. The rotation still belongs to the old camera on return; frame() and pick() derive
// it afterwards.
void FrameRenderer::enterQuadrant(const Quadrant& v, const CameraSlot& freeCamera) {
  CameraSlot& c = ws_.cameras.current;
  // The whole slot is copied first, so the fixed views share the free camera's focus and scale and
  // differ only in aim and roll.
  c = freeCamera;
  if (!v.freeCamera) {
    c.aimX = freeCamera.focusX + v.aimX;
    c.aimY = freeCamera.focusY + v.aimY;
    c.aimZ = freeCamera.focusZ + v.aimZ;
    c.roll = 0;
  }
  ws_.cameras.viewMode = v.mode;
  device_.setViewport(v.x, v.y, v.width, v.height);
}

namespace {

// A frame is not an edit: the clones and the gizmo object a frame writes into the scene it draws
// are expanded for the picture only, and the scene is put back as it was stored. So what a save
// or an export writes never depends on what was on screen, and equals what the command-line tool
// writes for the same pack.
class KeptScene {
 public:
  // Make it before expandClones() or any write to the gizmo slot, since it stores the scene as it
  // finds it. The destructor then also undoes changes to currentObject, whichever way the scope is
  // left.
  KeptScene(SceneTables& tables, int scene)
      : tables_(tables), scene_(scene), copy_(std::make_unique<Scene>(tables.scenes[scene])) {}
  ~KeptScene() { tables_.scenes[scene_] = *copy_; }
  KeptScene(const KeptScene&) = delete;
  KeptScene& operator=(const KeptScene&) = delete;

 private:
  SceneTables& tables_;
  int scene_;
  std::unique_ptr<Scene> copy_;
};

}  // namespace

// The executor's "RenderScene" hook, which knows the renderer that set it.
struct FrameRenderer::Hook {
  // Not owned. The renderer's destructor removes the hook if it still points to that renderer, so
  // the texture engine is not left calling a destroyed object.
  FrameRenderer* owner;
  void operator()(int scene, int camera, int stage) const {
    (owner->*kPasses.sceneIntoTexture)(scene, camera, stage);
  }
};

FrameRenderer::FrameRenderer(Workspace& ws, Device& device)
    : ws_(ws), device_(device), textureSet_(device.addTextureSet()) {
  // Hook calls through the table entry without testing it, so it may be installed only when the
  // pass exists.
  if (kPasses.sceneIntoTexture) ws_.textures.renderScene = Hook{this};
  uploadAllTextures();
}

FrameRenderer::~FrameRenderer() {
  // Another renderer may have attached itself since; its hook stays.
  const Hook* hook = ws_.textures.renderScene.target<Hook>();
  if (hook && hook->owner == this) ws_.textures.renderScene = nullptr;
  device_.removeTextureSet(textureSet_);
}

// Recreates each texture even when its shape is unchanged, and notes the shape in deviceShapes_
// for uploadCurrentTexture() to compare with. Copies of another kind, or without pixels, are
// recreated but receive no upload.
void FrameRenderer::uploadAllTextures() {
  device_.useTextureSet(textureSet_);
  for (int t = 0; t < kDeviceTextureCount; ++t) {
    const TextureCopy& copy = ws_.deviceTextures.textures[t];
    device_.recreateTexture(t, copy.size, copy.kind);
    deviceShapes_[t] = {copy.size, copy.kind};
    if (copy.kind == kKindNormal && !copy.pixels.empty()) {
      device_.uploadTexture(t, copy.size, copy.pixels.data());
    }
  }
}

void FrameRenderer::uploadCurrentTexture() {
  device_.useTextureSet(textureSet_);
  const TextureStore& store = ws_.textures.store;
  const int slot = store.working.currentSlot;
  const TextureCopy& copy = ws_.deviceTextures.textures[slot];
  // A pure pixel edit skips the recreation. deviceShapes_ has to follow each recreation, or a
  // later change back to the old shape would go unnoticed.
  if (copy.size != deviceShapes_[slot].size || copy.kind != deviceShapes_[slot].kind) {
    device_.recreateTexture(slot, copy.size, copy.kind);
    deviceShapes_[slot] = {copy.size, copy.kind};
  }
  if (copy.kind == kKindNormal && !copy.pixels.empty()) {
    device_.uploadTexture(slot, copy.size, copy.pixels.data());
  }
}

PlaybackState FrameRenderer::renderTick(double nowMs) {
  const PlaybackState playback = drawTick(nowMs);
  picture_ = device_.readBack();
  return playback;
}

PlaybackState FrameRenderer::drawTick(double nowMs) {
  device_.useTextureSet(textureSet_);
  // Kept for renderSceneIntoTexture(), which is given no time of its own.
  nowMs_ = nowMs;
  // A build without the four-view pass draws the single view whatever the layout says.
  if (view.layout == 0 || !kPasses.fourViews) {
    device_.setViewport(0, 0, kBackBufferWidth, kBackBufferHeight);
    quadrant_ = 0;
    frame(nowMs);
  } else {
    (this->*kPasses.fourViews)(nowMs);
  }
  // Once per tick, not once per frame(): in the four-view layout each view has asked for its
  // meshes by now.
  if (meshes_) meshes_->dropUnused();
  return playback_;
}

void FrameRenderer::drawFourViews(double nowMs) {
  const CameraSlot saved = ws_.cameras.current;
  const ViewMode savedMode = ws_.cameras.viewMode;
  const Quadrant* table = quadrantTable();
  // The member itself is the counter because currentMesh() hands it to the mesh cache. Each view
  // starts again from `saved`, so the aim offsets do not add up from one view to the next.
  for (quadrant_ = 0; quadrant_ < 4; ++quadrant_) {
    enterQuadrant(table[quadrant_], saved);
    frame(nowMs);
  }
  ws_.cameras.current = saved;
  ws_.cameras.viewMode = savedMode;
}

// Render-scene objects of the current scene name the scenes to draw (x) and their cameras (y). The
// list is complete before drawing starts, because the loop below changes currentScene. It goes one
// level deep: render-scene objects inside a listed scene draw nothing.
void FrameRenderer::frame(double nowMs) {
  device_.setFog(false, 0, 0, 0);
  struct Entry {
    int scene, camera;
  };
  // At most one entry per object, or the current scene alone.
  std::array<Entry, kMaxObjects> list;
  int count = 0;
  {
    const Scene& s = ws_.scenes.current();
    for (int i = 0; i < std::min<int>(s.objectCount, kMaxObjects); ++i) {
      const SceneObject& o = s.objects[i];
      if (o.kind == kRenderScene && o.x >= 0 && o.x < kSceneCount) list[count++] = {o.x, o.y};
    }
  }
  BuildState& build = ws_.meshes.state;
  if (!ws_.clock.frozen) {
    // The origin is subtracted after scaling, so it counts scaled milliseconds. With timeScale
    // 128, origin 500 and nowMs 2000: 2000 * 128 / 256 - 500 = 500, times kClockStep gives about
    // 1.534. While the clock is frozen the last value stays in use.
    frozenClock = (nowMs * build.timeScale / 256 - ws_.clock.timeOrigin) * kClockStep;
  }
  build.clock = frozenClock;
  ws_.textures.clock = frozenClock;
  playback_ = ws_.tracker.playing() ? ws_.tracker.advance(ws_.trackerTargets(), nowMs)
                                    : ws_.tracker.state();

  device_.setProjection(view.orthographic);
  device_.setWireframe(view.wireframe);
  device_.setDepth(true, true);
  // Cleared once for the whole list, so the listed scenes are drawn into one picture and share its
  // depth buffer.
  device_.clear(true, true, kClearGrey);
  // Shading and filters are set anew because kSetShadeMode and kSetTexFilter objects leave their
  // values on the device.
  device_.setShading(2);
  for (int stage = 0; stage < 3; ++stage) device_.setTextureFilter(stage, 2);

  const int scene = ws_.scenes.currentScene;
  if (count == 0) list[count++] = {scene, 255};
  for (const Entry& e : std::span(list.data(), count)) {
    // One copy per entry: a scene listed twice is restored in between, so its clones are not
    // expanded on top of the first expansion.
    const KeptScene kept(ws_.scenes, e.scene);
    ws_.scenes.currentScene = static_cast<uint8_t>(e.scene);
    const CameraSlot saved = ws_.cameras.current;
    // Slot 255, and any field outside the table, stands for the current camera itself.
    if (e.camera >= 0 && e.camera < kCameraSlots) ws_.cameras.current = ws_.cameras.slots[e.camera];
    ws_.cameras.rotation = deriveViewRotation(ws_.cameras.current);
    if (kPasses.objects) (this->*kPasses.objects)();
    if (!view.clean && kPasses.overlays) {
      (this->*kPasses.overlays)();
      // drawOverlays() ends with depth switched off, which the next scene on the list must not
      // inherit.
      device_.setDepth(true, true);
      device_.setBlend(0);
    }
    // Undoes the entry's camera slot and also any kCamFlipY object, which negates aimX in the
    // current camera.
    ws_.cameras.current = saved;
  }
  ws_.scenes.currentScene = static_cast<uint8_t>(scene);
}

void FrameRenderer::lightAndDrawObjects() {
  // Lights are gathered before drawScene() expands the clones, so objects added by the expansion
  // give no light.
  setUpLights();
  drawScene();
}

void FrameRenderer::setUpLights() {
  const Scene& s = ws_.scenes.current();
  const CameraState& cams = ws_.cameras;
  const ViewRotation& r = cams.rotation;
  const double scale = cams.current.scale;
  // Three rotations in turn: A mixes x and y, B mixes that result with z, C mixes the remaining
  // pair. With all angles zero it returns (dx, dy, dz) unchanged. It does not translate, so
  // callers subtract any reference point first.
  auto rotate = [&](double dx, double dy, double dz) {
    const double t1 = r.cosA * dx - r.sinA * dy, t2 = r.cosA * dy + r.sinA * dx;
    const double u = r.cosB * t2 - r.sinB * dz;
    return std::array<double, 3>{r.cosC * t1 - r.sinC * u, r.cosC * u + r.sinC * t1,
                                 r.cosB * dz + r.sinB * t2};
  };
  std::vector<DeviceLight> lights;
  BuildState& st = ws_.meshes.state;
  // The first eight suns and lamps in object order are used; later ones give no light.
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
    // Together with the zeroed origin this is the start state for the modifiers. Values left by
    // the previous light or mesh build would otherwise shift this light.
    st.controlFlag = 0;
    st.builtObject = i;
    applyModifierStack(st, s, i);
    std::array<double, 3> v;
    // A sun gives a direction, from its position towards the origin its modifiers have moved:
    // unmodified at x = 64 it yields x = 0 - 64 / 64 = -1. The camera's focus plays no part.
    if (o.kind == kSun) {
      light.directional = true;
      v = rotate(st.X - o.x / 64.0, st.Y - o.y / 64.0, st.Z - o.z / 64.0);
    } else {
      light.directional = false;
      // A lamp gives a position relative to the camera's focus: x = 128, focus 64 and a modifier
      // shift of 0.5 yield (128 - 64) / 64 + 0.5 = 1.5.
      const CameraSlot& c = cams.current;
      v = rotate((o.x - c.focusX) / 64 + st.X, (o.y - c.focusY) / 64 + st.Y,
                 (o.z - c.focusZ) / 64 + st.Z);
    }
    // Stored as (x', z', y'), like vertices, scaled by the camera; no view-mode swap for lights.
    light.vector[0] = static_cast<float>(v[0] * scale);
    light.vector[1] = static_cast<float>(v[2] * scale);
    light.vector[2] = static_cast<float>(v[1] * scale);
    // With all three terms zero the attenuation divisor would be zero; a constant of 1 gives a
    // lamp that does not fade with distance.
    if (light.attenuation[1] == 0 && light.attenuation[2] == 0) light.attenuation[0] = 1;
    lights.push_back(light);
  }
  device_.setLights(lights);
}

void FrameRenderer::drawScene() {
  // Comes before objectCount is read, so both passes include the clones.
  expandClones(ws_.scenes, ws_.random);
  Scene& s = ws_.scenes.current();
  const int selected = s.currentObject;
  const SceneObject& chosen = s.objects[selected];
  for (int pass = 0; pass < 2; ++pass) {
    if (pass == 1) {
      device_.setDepth(true, false);
      device_.setBlend(1);
    }
    for (int i = 0; i < s.objectCount; ++i) {
      const SceneObject& o = s.objects[i];
      // Puts each object in exactly one pass. For blend 3, pass 0 compares true with false and
      // skips it; pass 1 compares false with false and draws it. Pseudo-objects follow the same
      // rule, so a fog object with blend 0 already acts in pass 0.
      if ((view.groupFilter && outsideGroup(o, chosen)) || (pass == 0) != (o.blend == 0)) continue;
      if (pass == 0 && view.clean && (o.kind == kSun || o.kind == kLamp)) continue;
      drawObject(i, pass == 1);
    }
  }
  device_.setDepth(true, true);
  device_.setBlend(0);
  // drawObject() moves currentObject along; drawOverlays() needs the selection back to find the
  // gizmo's owner.
  s.currentObject = static_cast<uint8_t>(selected);
}

// Takes x, z, y triples, two points to a line: 12 floats are 4 points, or 2 lines. Only the
// ambient colour is non-zero, so the scene's lights do not tint the lines.
void FrameRenderer::drawLines(const std::vector<float>& points, float grey) {
  Material m;
  m.ambient = {grey, grey, grey, 0};
  m.diffuse = m.specular = {0, 0, 0, 0};
  m.stage1Type = m.stage2Type = 0;
  device_.applyMaterial(m, kWhiteTexture);
  device_.drawLines(points.data(), static_cast<int>(points.size() / 3));
}

void FrameRenderer::drawOverlays() {
  Scene& s = ws_.scenes.current();
  const int selected = s.currentObject;
  const CameraState& cams = ws_.cameras;
  auto put = [](std::vector<float>& out, const CameraPoint& p) {
    out.push_back(static_cast<float>(p.x));
    out.push_back(static_cast<float>(p.z));
    out.push_back(static_cast<float>(p.y));
  };

  // Modifier gizmo: a wireframe sphere of the current modifier's radius at its centre.
  const ModifierList& list = s.modifiers[selected];
  if (list.count > 0) {
    // The current modifier's index may exceed this object's list: index 5 with 3 entries shows
    // entry 2. The count test above keeps the clamp's bounds in order.
    const int current = std::clamp(ws_.scenes.currentModifier, 0, list.count - 1);
    const Modifier& m = list.entries[current];
    const SceneObject& owner = s.objects[selected];
    // The slot after the last regular object. It lies outside objectCount, and frame()'s KeptScene
    // puts it back afterwards.
    SceneObject& gizmo = s.objects[kMaxObjects];
    gizmo = SceneObject{};
    gizmo.kind = kSphere;
    gizmo.gridU = gizmo.gridV = 16;
    gizmo.repeatU = gizmo.repeatV = 1;
    gizmo.sizeX = gizmo.sizeY = gizmo.sizeZ = static_cast<int16_t>(std::abs(m.p2));
    gizmo.x = static_cast<int16_t>(owner.x + m.x);
    gizmo.y = static_cast<int16_t>(owner.y + m.y);
    gizmo.z = static_cast<int16_t>(owner.z + m.z);
    // Modifiers left in this slot would deform the sphere.
    s.modifiers[kMaxObjects].count = 0;
    s.currentObject = kMaxObjects;
    // Builds whatever currentObject names, hence the brief switch to the gizmo's slot. This goes
    // past the mesh cache.
    ws_.meshes.buildCurrentObject(ws_.meshSources());
    s.currentObject = static_cast<uint8_t>(selected);
    device_.setWireframe(true);
    Material zero;
    zero.power = 0;
    device_.applyMaterial(zero, 0);
    device_.draw(ws_.meshes.vertices.vertices.get(), ws_.meshes.vertices.vertexCount);
    device_.setWireframe(view.wireframe);
  }

  // Reference grids: 30 lines each way, 30 mesh units long, through the world origin; grid 1 in
  // the x-z plane, grid 2 in the x-y plane.
  if (view.gridMode >= 2) {
    std::vector<float> grid;
    for (int plane = 0; plane < (view.gridMode == 3 ? 2 : 1); ++plane) {
      for (int k = -15; k < 15; ++k) {
        for (int along = 0; along < 2; ++along) {
          for (double end : {-15.0, 15.0}) {
            // `along` swaps the roles of the two axes. For k = -15, along 0, plane 0, the ends are
            // x = -960 with z = -960 and z = 960; the factor 64 turns mesh units into object
            // coordinates.
            const double a = along == 0 ? k : end, b = along == 0 ? end : k;
            const double x = a * 64, y = plane == 0 ? 0 : b * 64, z = plane == 0 ? b * 64 : 0;
            put(grid, transformPoint(cams, x, y, z, false));
          }
        }
      }
    }
    drawLines(grid, 0.5f);
  }

  // Control links and axes are drawn over everything.
  device_.setDepth(false, false);
  std::vector<float> links;
  for (int i = 0; i < s.objectCount; ++i) {
    const SceneObject& o = s.objects[i];
    if (o.controlMode == kNoControl) continue;
    const SceneObject& c = s.objects[o.controlObject];
    put(links, transformPoint(cams, o.x, o.y, o.z));
    put(links, transformPoint(cams, c.x, c.y, c.z));
  }
  drawLines(links, 1.0f);

  // Each row is a segment's two end points in 64ths of a mesh unit: first the shaft and two barbs
  // of each axis, then the strokes of the letters X, Y and Z.
  static constexpr int kAxes[17][6] = {
      {0, 0, 0, 100, 0, 0},     {100, 0, 0, 80, 20, 0},   {100, 0, 0, 80, -20, 0},
      {0, 0, 0, 0, 100, 0},     {0, 100, 0, 20, 80, 0},   {0, 100, 0, -20, 80, 0},
      {0, 0, 0, 0, 0, 100},     {0, 0, 100, 0, 20, 80},   {0, 0, 100, 0, -20, 80},
      {100, 20, 0, 110, 30, 0}, {110, 20, 0, 100, 30, 0}, {20, 100, 0, 25, 95, 0},
      {20, 100, 0, 15, 95, 0},  {20, 100, 0, 20, 105, 0}, {0, 20, 100, 0, 20, 110},
      {0, 20, 100, 0, 30, 110}, {0, 30, 110, 0, 30, 100}};
  // Five slightly shifted copies, from black to grey 0.8, with the lightest drawn last and so on
  // top.
  for (int pass = 0; pass < 5; ++pass) {
    std::vector<float> axes;
    const double shift = pass / 256.0;
    for (const auto& seg : kAxes) {
      for (int e = 0; e < 2; ++e) {
        put(axes, rotateIntoView(cams, (seg[3 * e] + shift) / 64, (seg[3 * e + 1] + shift) / 64,
                                 (seg[3 * e + 2] + shift) / 64));
      }
    }
    drawLines(axes, pass * 0.2f);
  }
}

// Draws each pickable mesh in a colour that encodes its index, then reads one pixel. Blending is
// off, so blended objects are picked like opaque ones. The back buffer is overwritten, but
// picture_ keeps the last tick's image.
int FrameRenderer::pick(int x, int y) {
  device_.useTextureSet(textureSet_);
  const CameraSlot saved = ws_.cameras.current;
  const ViewMode savedMode = ws_.cameras.viewMode;
  quadrant_ = 0;
  if (view.layout == 1) {
    const Quadrant* under = quadrantAt(x, y);
    quadrant_ = static_cast<int>(under - quadrantTable());
    enterQuadrant(*under, saved);
  } else {
    device_.setViewport(0, 0, kBackBufferWidth, kBackBufferHeight);
  }
  ws_.cameras.rotation = deriveViewRotation(ws_.cameras.current);
  device_.setProjection(view.orthographic);
  device_.setFog(false, 0, 0, 0);
  // No lights, so the ambient colour alone decides the pixel and the index survives unshaded.
  device_.setLights({});
  device_.setDepth(true, true);
  // White makes the background's low byte 255, which the last line turns into -1.
  device_.clear(true, true, 0xFFFFFF);
  device_.setShading(1);
  device_.setBlend(0);
  device_.setWireframe(false);
  const KeptScene kept(ws_.scenes, ws_.scenes.currentScene);
  expandClones(ws_.scenes, ws_.random);
  Scene& s = ws_.scenes.current();
  const int selected = s.currentObject;
  const SceneObject& chosen = s.objects[selected];
  for (int i = 0; i < s.objectCount; ++i) {
    const SceneObject& o = s.objects[i];
    if (view.groupFilter && outsideGroup(o, chosen)) continue;
    if (o.kind == kPostprocessor || o.kind == kSprite || !drawsMesh(o.kind)) continue;
    s.currentObject = static_cast<uint8_t>(i);
    const MeshView mesh = currentMesh();
    if (o.normalMode != 5) device_.setCulling(cullingFor(o.normalMode));
    // The identity: an ambient grey whose 8-bit value is the object's index.
    Material identity;
    // Object 100 gets 100 / 255, which is stored as byte 100 and read back as index 100.
    identity.ambient = {i / 255.0f, i / 255.0f, i / 255.0f, 0};
    identity.power = 0;
    device_.applyMaterial(identity, kWhiteTexture);
    device_.draw(mesh.vertices, mesh.vertexCount);
  }
  s.currentObject = static_cast<uint8_t>(selected);
  const std::vector<uint32_t> picture = device_.readBack();
  ws_.cameras.current = saved;
  ws_.cameras.viewMode = savedMode;
  const int value =
      picture[static_cast<std::size_t>(std::clamp(y, 0, kBackBufferHeight - 1)) * kBackBufferWidth +
              std::clamp(x, 0, kBackBufferWidth - 1)] &
      0xFF;
  // Values 254 and 255 are not returned as objects; 255 is the cleared background.
  return value < 254 ? value : -1;
}

// The caller sets currentObject first. Without a cache the view points into the workspace's own
// vertex buffer, so it must be used before the next build.
MeshView FrameRenderer::currentMesh() {
  if (meshes_) return meshes_->meshOf(ws_.meshes, ws_.meshSources(), quadrant_);
  ws_.meshes.buildCurrentObject(ws_.meshSources());
  return {ws_.meshes.vertices.vertices.get(), ws_.meshes.vertices.vertexCount, false};
}

// Pseudo-objects in the first switch change device, camera or texture state for the objects after
// them and return without building a mesh, which makes object order significant.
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
      // For instance red 0.5 gives 0x800000 and green 1.0 gives 256 << 8 = 0x010000, so together
      // they make 0x810000.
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
        // Switching slots replaces the working values, so size and command count are saved here
        // and written back after the slot is switched back.
        const int slot = store.working.currentSlot, size = store.working.size,
                  count = store.working.commandCount;
        // Texture 255 names no slot: there is nothing to regenerate.
        if (!store.switchSlot(o.texture)) return;
        // The order is fixed: regenerate the stage, copy it into the workspace, then upload that
        // copy. The qualified name is needed because the member function of the same name hides
        // the free one.
        regenerate(ws_.textures, ws_.random);
        wf::uploadCurrentTexture(ws_.deviceTextures, store);
        uploadCurrentTexture();
        store.switchSlot(slot);
        store.working.size = size;
        store.working.commandCount = count;
      }
      return;
    default:
      break;
  }
  s.currentObject = static_cast<uint8_t>(index);
  const MeshView v = currentMesh();
  if (o.normalMode != 5) device_.setCulling(cullingFor(o.normalMode));
  if (view.clean && o.normalMode == 5) return;
  if (secondPass) device_.setBlend(o.blend);
  device_.applyMaterial(ws_.materials.materials[o.material], o.texture);
  switch (o.kind) {
    case kZbufCleaner:
      device_.clear(false, true, 0);
      break;
    // Already handled by frame(), which collected these objects into its list.
    case kRenderScene:
      break;
    case kCopyToTexture:
      device_.copyBackBufferToTexture(o.texture);
      break;
    case kPostprocessor:
      device_.setDepth(false, false);
      device_.draw(v.vertices, v.vertexCount);
      // Returns to the depth state of the running pass: (true, true) in the first, (true, false)
      // in the second.
      device_.setDepth(true, !secondPass);
      break;
    default:
      device_.draw(v.vertices, v.vertexCount);
      break;
  }
  // After mode 6 the state in which drawScene() began the second pass is set again. Other modes
  // stay until the next object sets its own.
  if (secondPass && o.blend == 6) {
    device_.setDepth(true, false);
    device_.setBlend(1);
  }
}

void FrameRenderer::renderSceneIntoTexture(int scene, int camera, int stage) {
  // Called from a texture's regeneration, which may run between another renderer's frames.
  device_.useTextureSet(textureSet_);
  // Such scene numbers leave the stage untouched; lower ones wrap modulo kSceneCount.
  if (scene >= 128) return;
  // The picture of scene `scene` through camera slot `camera`, sampled to S x S and stored upside
  // down, goes into the RGB of stage `stage`; the renderer's own state is put back.
  const int previousScene = ws_.scenes.currentScene;
  const CameraSlot previousCamera = ws_.cameras.current;
  const ViewSettings previousView = view;
  // frame() writes the clock and builds meshes in this state, while the caller may itself be in
  // the middle of drawing an object.
  const BuildState previousBuild = ws_.meshes.state;
  // The texture being regenerated owns the stage store: "calc texture" objects of the pictured
  // scene must not regenerate into it meanwhile.
  const bool previousLive = ws_.textures.liveMode;
  ws_.textures.liveMode = false;
  ws_.scenes.currentScene = static_cast<uint8_t>(scene % kSceneCount);
  if (camera >= 0 && camera < kCameraSlots) ws_.cameras.current = ws_.cameras.slots[camera];
  // Clean mode keeps overlays out of the texture.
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
  // Steps in 256ths of a pixel. Were the width 640 and the size 256, stepX would be 640 and column
  // 100 would sample 100 * 640 / 256 = 250. Rounding down keeps the last sample inside the
  // picture.
  const int stepX = kBackBufferWidth * 256 / size, stepY = kBackBufferHeight * 256 / size;
  for (int r = 0; r < size; ++r) {
    const int sourceRow = r * stepY / 256;
    uint8_t* row = target + 4 * static_cast<std::size_t>(size - 1 - r) * size;
    for (int c = 0; c < size; ++c) {
      const uint32_t p =
          shot[static_cast<std::size_t>(sourceRow) * kBackBufferWidth + c * stepX / 256];
      // The fourth byte of each texel is left as the stage had it.
      row[4 * c] = p & 0xFF, row[4 * c + 1] = (p >> 8) & 0xFF, row[4 * c + 2] = (p >> 16) & 0xFF;
    }
  }
}

}  // namespace wf
