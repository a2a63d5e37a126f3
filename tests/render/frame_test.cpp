// Frames rendered on the headless device, whose pictures follow from the frame loop's rules.

#include "render/frame_renderer.h"

#include <gtest/gtest.h>

#include <cstring>

#include "render/gl_device.h"
#include "texgen/executor.h"

namespace wf {
namespace {

// A kind without mesh or role, to take an object out of the drawing.
constexpr uint8_t kEmptyKindForTest = 99;

class FrameTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Outcome<std::unique_ptr<Device>> created = createGlDevice();
    ASSERT_TRUE(created.ok) << created.message;
    device = std::move(created.value);
    renderer = std::make_unique<FrameRenderer>(*ws, *device);
    ws->clock.frozen = true;
  }
  SceneObject& add(uint8_t kind) {
    createObject(ws->scenes, kind);
    Scene& s = ws->scenes.current();
    s.clones[s.currentObject] = {};
    return s.objects[s.currentObject];
  }
  uint32_t at(int x, int y) {
    return renderer->picture()[static_cast<std::size_t>(y) * kBackBufferWidth + x] & 0xFFFFFF;
  }
  // A screen-space rectangle in the white texture, lit only by the white ambient light. At the
  // focus depth the view shows 8 x 6 camera units: size 256 x 192 covers it.
  SceneObject& whiteRectangle(int x, int y, int sizeX, int sizeY, int material = 1,
                              Color4 ambient = {1, 1, 1, 0}) {
    ws->materials.materials[material].ambient = ambient;
    SceneObject& o = add(kPostprocessor);
    o.x = static_cast<int16_t>(x), o.y = static_cast<int16_t>(y);
    o.sizeX = static_cast<int16_t>(sizeX), o.sizeY = static_cast<int16_t>(sizeY);
    o.texture = kWhiteTexture;
    o.material = static_cast<uint8_t>(material);
    o.gridU = o.gridV = 2;
    return o;
  }

  std::unique_ptr<Workspace> ws = std::make_unique<Workspace>();
  std::unique_ptr<Device> device;
  std::unique_ptr<FrameRenderer> renderer;
};

TEST_F(FrameTest, AnEmptySceneIsTheGreyClearColour) {
  renderer->renderTick(0);
  EXPECT_EQ(at(0, 0), 0x787878u);
  EXPECT_EQ(at(639, 479), 0x787878u);
}

// A "calc texture" object may name texture 255, which is no slot: live mode leaves it alone and
// the current slot as it was.
TEST_F(FrameTest, LiveModeSkipsACalcTextureOfNoSlot) {
  ws->textures.store.switchSlot(254);
  ws->textures.store.working.commandCount = 1;
  add(kCalcTexture).texture = 255;
  ws->textures.liveMode = true;
  renderer->renderTick(0);
  EXPECT_EQ(ws->textures.store.working.currentSlot, 254);
  EXPECT_EQ(at(0, 0), 0x787878u);
}

// Two devices in one process: each draws with its own textures and clear colour, also after the
// other is gone, and a renderer leaves the "RenderScene" hook of another renderer alone.
TEST_F(FrameTest, TwoDevicesDrawTheirOwnTexturesAndOutliveEachOther) {
  struct Second {
    std::unique_ptr<Workspace> ws = std::make_unique<Workspace>();
    std::unique_ptr<Device> device;
    std::unique_ptr<FrameRenderer> renderer;
  };
  auto second = std::make_unique<Second>();
  Outcome<std::unique_ptr<Device>> created = createGlDevice();
  ASSERT_TRUE(created.ok) << created.message;
  second->device = std::move(created.value);
  second->renderer = std::make_unique<FrameRenderer>(*second->ws, *second->device);

  // The same slot, red on the first device and blue on the second, each on a full-screen quad.
  auto show = [](Workspace& w, Device& d, uint32_t bgra) {
    createObject(w.scenes, kPostprocessor);
    Scene& s = w.scenes.current();
    s.clones[s.currentObject] = {};
    SceneObject& o = s.objects[s.currentObject];
    o.sizeX = o.sizeY = 2000;
    o.texture = 5;
    o.gridU = o.gridV = 2;
    w.materials.materials[0].ambient = {1, 1, 1, 0};
    const std::vector<uint32_t> pixels(32 * 32, bgra);
    d.uploadTexture(5, 32, reinterpret_cast<const uint8_t*>(pixels.data()));
  };
  show(*ws, *device, 0xFFFF0000u);
  show(*second->ws, *second->device, 0xFF0000FFu);
  renderer->renderTick(0);
  second->renderer->renderTick(0);
  EXPECT_EQ(at(320, 240), 0xFF0000u);
  EXPECT_EQ(second->renderer->picture()[240 * kBackBufferWidth + 320] & 0xFFFFFF, 0x0000FFu);

  // A renderer that is replaced on a workspace does not detach its successor.
  auto replaced = std::make_unique<FrameRenderer>(*ws, *device);
  auto successor = std::make_unique<FrameRenderer>(*ws, *device);
  replaced.reset();
  EXPECT_TRUE(ws->textures.renderScene) << "the successor's hook stays";

  successor.reset();
  renderer.reset();
  device.reset();
  ws->scenes.current().objectCount = 0;
  second->ws->scenes.current().objectCount = 0;
  second->renderer->renderTick(0);
  EXPECT_EQ(second->renderer->picture()[0] & 0xFFFFFF, 0x787878u) << "the grey clear colour";
}

// The player and the video export draw on the editor's device: each renderer has textures of its
// own, so neither sees the other's pictures, uploaded or rendered into a target.
TEST_F(FrameTest, TwoRenderersOnOneDeviceKeepTheirTexturesAndRenderTargetsApart) {
  auto otherWs = std::make_unique<Workspace>();
  otherWs->clock.frozen = true;
  auto other = std::make_unique<FrameRenderer>(*otherWs, *device);
  // Texture 5 all of one colour, texture 7 a render target; a full-screen quad showing `texture`,
  // then (when `copy`) the picture copied into texture 7.
  auto set = [](Workspace& w, FrameRenderer& r, uint32_t bgra) {
    recreateTextureCopy(w.deviceTextures, 5, 32, kKindNormal);
    std::vector<uint8_t>& pixels = w.deviceTextures.textures[5].pixels;
    pixels.resize(32 * 32 * 4);
    for (std::size_t k = 0; k < pixels.size(); k += 4) std::memcpy(&pixels[k], &bgra, 4);
    recreateTextureCopy(w.deviceTextures, 7, 64, kKindRenderTarget);
    r.uploadAllTextures();
  };
  auto show = [](Workspace& w, int texture, bool copy) {
    w.scenes.current().objectCount = 0;
    createObject(w.scenes, kPostprocessor);
    Scene& s = w.scenes.current();
    s.clones[s.currentObject] = {};
    SceneObject& o = s.objects[s.currentObject];
    o.sizeX = o.sizeY = 2000;
    o.texture = static_cast<uint8_t>(texture);
    o.gridU = o.gridV = 2;
    w.materials.materials[0].ambient = {1, 1, 1, 0};
    if (copy) createObject(w.scenes, kCopyToTexture), s.objects[s.currentObject].texture = 7;
  };
  set(*ws, *renderer, 0xFFFF0000u);
  set(*otherWs, *other, 0xFF0000FFu);
  show(*ws, 5, true);
  renderer->renderTick(0);
  EXPECT_EQ(at(320, 240), 0xFF0000u);
  show(*otherWs, 5, true);
  other->renderTick(0);
  EXPECT_EQ(other->picture()[240 * kBackBufferWidth + 320] & 0xFFFFFF, 0x0000FFu);

  show(*ws, 7, false);
  renderer->renderTick(0);
  EXPECT_EQ(at(320, 240), 0xFF0000u) << "its own render target, not the other's picture";
  show(*ws, 5, false);
  renderer->renderTick(0);
  EXPECT_EQ(at(320, 240), 0xFF0000u) << "its own texture, not the other's upload";

  // A renderer that goes takes its textures with it; the other draws on.
  other.reset();
  renderer->renderTick(0);
  EXPECT_EQ(at(320, 240), 0xFF0000u);
}

TEST_F(FrameTest, APostprocessorSpansTwoCameraUnitsPerSize64) {
  whiteRectangle(0, 0, 64, 64);  // -1 .. +1: the middle quarter of the width at depth 4
  renderer->renderTick(0);
  EXPECT_EQ(at(320, 240), 0xFFFFFFu);
  EXPECT_EQ(at(320 + 75, 240), 0xFFFFFFu);
  EXPECT_EQ(at(320 + 85, 240), 0x787878u);
  EXPECT_EQ(at(2, 2), 0x787878u);
}

TEST_F(FrameTest, RowZeroOfThePictureIsTheTop) {
  whiteRectangle(0, -96, 256, 96);  // y' from -3 to 0: the upper half
  renderer->renderTick(0);
  EXPECT_EQ(at(320, 10), 0xFFFFFFu);
  EXPECT_EQ(at(320, 470), 0x787878u);
}

TEST_F(FrameTest, AdditiveObjectsAreDrawnAfterTheOpaqueOnesAndAdd) {
  SceneObject& glow = whiteRectangle(0, 0, 256, 192, 2, {0.25f, 0.25f, 0.25f, 0});
  glow.blend = 1;
  whiteRectangle(0, 0, 256, 192, 3, {0.125f, 0.25f, 0.5f, 0});  // opaque: drawn first
  renderer->renderTick(0);
  const uint32_t p = at(320, 240);
  EXPECT_NEAR(static_cast<int>((p >> 16) & 255), 32 + 64, 2);
  EXPECT_NEAR(static_cast<int>((p >> 8) & 255), 64 + 64, 2);
  EXPECT_NEAR(static_cast<int>(p & 255), 128 + 64, 2);
}

TEST_F(FrameTest, BlendModesCombineWithThePictureBehind) {
  const std::pair<int, int> cases[] = {{2, 64}, {3, 0}, {4, 64}, {5, 128}, {6, 64}};
  for (const auto& [mode, expected] : cases) {
    ws->scenes.current().objectCount = 0;
    whiteRectangle(0, 0, 256, 192, 1, {0.5f, 0.5f, 0.5f, 0});
    whiteRectangle(0, 0, 256, 192, 2, {0.25f, 0.25f, 0.25f, 0}).blend = static_cast<uint8_t>(mode);
    renderer->renderTick(0);
    EXPECT_NEAR(static_cast<int>(at(320, 240) & 255), expected, 2) << "mode " << mode;
  }
}

TEST_F(FrameTest, ASphereAtTheFocusShowsInTheMiddle) {
  SceneObject& ball = add(kSphere);
  ball.texture = kWhiteTexture;
  ws->materials.materials[0].ambient = {1, 0, 0, 0};
  renderer->renderTick(0);
  EXPECT_EQ(at(320, 240) & 0xFF0000u, 0xFF0000u);
  EXPECT_EQ(at(5, 5), 0x787878u);
}

TEST_F(FrameTest, RenderSceneCommandsPictureAnotherScene) {
  ws->scenes.sceneCount = 2;
  TextureStore& store = ws->textures.store;
  TextureCommand& c = store.currentSlot().commands[store.working.commandCount++];
  c.operation = kOpRenderScene;
  c.params = {1, 0};  // scene 1 is empty: the grey clear colour
  regenerate(ws->textures, ws->random);
  const uint8_t* px = store.stage(1);
  EXPECT_EQ(px[0], 120);
  EXPECT_EQ(px[2], 120);
  EXPECT_EQ(px[3], 0) << "alpha untouched";
  c.params[0] = 200;
  std::fill_n(store.stage(1), 32 * 32 * 4, 7);
  regenerate(ws->textures, ws->random);
  EXPECT_EQ(store.stage(1)[0], 0) << "scene 200: the target keeps its (zeroed) content";
}

TEST_F(FrameTest, RenderedTexturesAreSampledAndStoredUpsideDown) {
  ws->scenes.sceneCount = 2;
  ws->scenes.currentScene = 1;
  whiteRectangle(0, -96, 256, 96);  // the upper half of the picture
  ws->scenes.currentScene = 0;
  TextureStore& store = ws->textures.store;
  store.working.size = 64;
  TextureCommand& c = store.currentSlot().commands[store.working.commandCount++];
  c.operation = kOpRenderScene;
  c.params = {1, 255};
  regenerate(ws->textures, ws->random);
  // Texture row r comes from picture row (63 - r) * 7.5: the first rows are the picture's bottom.
  auto blue = [&](int row) { return store.stage(1)[4 * (row * 64 + 32)]; };
  EXPECT_EQ(blue(0), 120);
  EXPECT_EQ(blue(31), 120);  // picture row 240: the lower half
  EXPECT_EQ(blue(32), 255);  // picture row 232
  EXPECT_EQ(blue(63), 255);
}

TEST_F(FrameTest, ARenderSceneObjectShowsItsSceneInstead) {
  ws->scenes.sceneCount = 2;
  SceneObject& redirect = add(kRenderScene);
  redirect.x = 1;
  redirect.y = 255;
  ws->scenes.currentScene = 1;
  whiteRectangle(0, 0, 256, 192);
  ws->scenes.currentScene = 0;
  renderer->renderTick(0);
  EXPECT_EQ(at(320, 240), 0xFFFFFFu);
}

TEST_F(FrameTest, PickingFindsTheObjectUnderThePoint) {
  SceneObject& ball = add(kSphere);
  ball.sizeX = ball.sizeY = ball.sizeZ = 32;
  SceneObject& other = add(kCube);
  other.x = -192;  // world +x shows to the left
  other.sizeX = other.sizeY = other.sizeZ = 16;
  whiteRectangle(0, 0, 256, 192);  // postprocessors cannot be picked
  EXPECT_EQ(renderer->pick(320, 240), 0);
  EXPECT_EQ(renderer->pick(320 + 240, 240), 1);
  EXPECT_EQ(renderer->pick(5, 5), -1);
  EXPECT_EQ(ws->scenes.current().currentObject, 2) << "picking selects nothing itself";
}

TEST_F(FrameTest, FogActsOnTheObjectsAfterItOnly) {
  whiteRectangle(-128, 0, 128, 192);  // left half, before the fog
  ws->materials.materials[4].ambient = {0.99f, 0, 0, 0};
  SceneObject& fog = add(kFog);
  fog.material = 4;
  fog.sizeX = 0;
  fog.sizeY = 3;                        // fog end 1 view unit: everything at depth 4 is all fog
  whiteRectangle(128, 0, 128, 192, 5);  // right half, after it
  renderer->renderTick(0);
  EXPECT_EQ(at(100, 240), 0xFFFFFFu);
  EXPECT_EQ(at(540, 240), 0xFD0000u);
  renderer->renderTick(0);
  EXPECT_EQ(at(100, 240), 0xFFFFFFu) << "the next frame starts without fog";
}

TEST_F(FrameTest, TheDepthCleanerLetsLaterObjectsDrawOverNearerOnes) {
  ws->materials.materials[1].ambient = {1, 0, 0, 0};
  ws->materials.materials[2].ambient = {0, 0, 1, 0};
  SceneObject& near = add(kSphere);
  near.z = 64;  // towards the aim point: nearer the viewer
  near.material = 1;
  near.texture = kWhiteTexture;
  near.sizeX = near.sizeY = near.sizeZ = 16;
  SceneObject& cleaner = add(kZbufCleaner);
  cleaner.gridU = cleaner.gridV = 0;
  SceneObject& far = add(kSphere);
  far.material = 2;
  far.texture = kWhiteTexture;
  renderer->renderTick(0);
  EXPECT_EQ(at(320, 240), 0x0000FFu);
  ws->scenes.current().objects[1].kind = kEmptyKindForTest;
  renderer->renderTick(0);
  EXPECT_EQ(at(320, 240), 0xFF0000u) << "without the cleaner the nearer sphere hides the far one";
}

TEST_F(FrameTest, CopyToTextureFillsRenderTargetsOnly) {
  recreateTextureCopy(ws->deviceTextures, 7, 64, kKindRenderTarget);
  recreateTextureCopy(ws->deviceTextures, 8, 64, kKindNormal);
  renderer->uploadAllTextures();
  whiteRectangle(0, 0, 256, 192);
  for (int t : {7, 8}) add(kCopyToTexture).texture = static_cast<uint8_t>(t);
  renderer->renderTick(0);
  // Show each texture on its half of the screen.
  Scene& s = ws->scenes.current();
  s.objectCount = 0;
  whiteRectangle(-128, 0, 128, 192).texture = 7;
  whiteRectangle(128, 0, 128, 192).texture = 8;
  renderer->renderTick(0);
  EXPECT_EQ(at(100, 240), 0xFFFFFFu);
  EXPECT_EQ(at(540, 240), 0x000000u) << "a normal texture is not a render target";
}

}  // namespace
}  // namespace wf
