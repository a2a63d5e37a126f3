// Regeneration after a load: slot by slot, and only the slots a frame or a mesh needs.

#include "workspace/texture_regeneration.h"

#include <gtest/gtest.h>

#include <memory>

#include "texgen/texture_operations.h"
#include "workspace/texture_slot_editing.h"

namespace wf {
namespace {

class RegenerationTest : public ::testing::Test {
 protected:
  std::unique_ptr<Workspace> ws = std::make_unique<Workspace>();
  TextureStore& store = ws->textures.store;

  // Gives `slot` one command; a "RenderScene" of `scene` when asked.
  void commands(int slot, int op = kOpLGradient, std::array<int, 7> params = {9, 9, 9, 9, 9, 9}) {
    store.switchSlot(slot);
    store.working.commandCount = 2;
    TextureCommand& c = store.currentSlot().commands[1];
    c.operation = op;
    std::copy(params.begin(), params.end(), c.params.begin());
    store.switchSlot(0);
  }
  SceneObject& object(int scene, uint8_t kind) {
    ws->scenes.sceneCount = std::max<uint8_t>(ws->scenes.sceneCount, scene + 1);
    ws->scenes.currentScene = static_cast<uint8_t>(scene);
    createObject(ws->scenes, kind);
    Scene& s = ws->scenes.current();
    return s.objects[s.currentObject];
  }
};

TEST_F(RegenerationTest, StepsThroughTheSlotsAndEndsOnTheLast) {
  commands(2);
  commands(5, kOpLGradient, {1, 2, 3, 1, 2, 3});
  TextureRegeneration regeneration(*ws, slotsWithCommands(store));
  ASSERT_EQ(regeneration.total(), 2);
  EXPECT_EQ(regeneration.nextSlot(), 2);
  regeneration.step();
  EXPECT_EQ(regeneration.finished(), 1);
  EXPECT_EQ(ws->deviceTextures.textures[2].pixels[0], 9);
  EXPECT_TRUE(ws->deviceTextures.textures[5].pixels.empty()) << "not yet regenerated";
  regeneration.step();
  EXPECT_TRUE(regeneration.done());
  EXPECT_EQ(ws->deviceTextures.textures[5].pixels[2], 1);
  EXPECT_EQ(store.working.currentSlot, 5) << "the last slot regenerated";
}

TEST_F(RegenerationTest, AFrameNeedsItsScenesTexturesAndWhatTheyRender) {
  for (int slot : {1, 3, 4, 6, 7, 8, 9, 12}) commands(slot);
  SceneObject& sphere = object(0, kSphere);
  sphere.texture = 3;
  sphere.material = 2;
  ws->materials.materials[2].stage1Texture = 4;
  ws->materials.materials[2].displaceMap = 251;  // past what a load regenerates
  // Scene 0 shows slot 6, which renders scene 1, whose render-scene object shows scene 2.
  object(0, kFlat).texture = 6;
  commands(6, kOpRenderScene, {1, 0, 0, 0, 0, 0, 0});
  object(1, kFlat).texture = 7;
  SceneObject& screen = object(1, kRenderScene);
  screen.x = 2;
  screen.texture = 8;
  object(2, kFlat).texture = 9;
  object(3, kFlat).texture = 12;  // reached by nothing
  // Every object here uses material 0 (height map 1) except the sphere.
  EXPECT_EQ(slotsShownByScene(*ws, 0), (std::vector<int>{1, 3, 4, 6, 7, 8, 9}));
  EXPECT_EQ(slotsShownByScene(*ws, 3), (std::vector<int>{1, 12}));
  EXPECT_EQ(slotsReadByMeshes(*ws, 0), (std::vector<int>{1}));
}

TEST_F(RegenerationTest, ANewSizeRunsTheListAgainAndANewKindStartsEmpty) {
  commands(3);
  store.switchSlot(3);
  TextureRegeneration(*ws, {3}).runAll();
  resizeCurrentTexture(*ws, 64);
  const TextureCopy& copy = ws->deviceTextures.textures[3];
  EXPECT_EQ(store.currentSlot().size, 64);
  EXPECT_EQ(store.working.size, 64);
  EXPECT_EQ(store.working.shownStage, 2);
  EXPECT_EQ(copy.size, 64);
  // The stage shown is the gradient at the new size: its first pixel is the start colour.
  EXPECT_EQ(store.stage(2)[0], 9);

  setCurrentTextureKind(*ws, kKindRenderTarget);
  EXPECT_EQ(store.currentSlot().kind, kKindRenderTarget);
  EXPECT_EQ(copy.kind, kKindRenderTarget);
  EXPECT_TRUE(copy.pixels.empty());
}

}  // namespace
}  // namespace wf
