// The example demo as a viewer sees it: played from row 0 for as long as its music, every frame
// rendered at its exact time, it lasts 45 to 90 seconds, no second of it stands still, the empty
// grey of the view never fills half a frame, and it uses enough of the engine for its intro's
// size to mean something.

#include <gtest/gtest.h>

#include <algorithm>
#include <bitset>
#include <filesystem>
#include <string>
#include <unordered_map>

#include <libopenmpt/libopenmpt.hpp>

#include "audio/module_file.h"
#include "pack/statistics.h"
#include "render/frame_renderer.h"
#include "render/gl_device.h"
#include "timeline/track.h"
#include "workspace/texture_regeneration.h"
#include "workspace/workspace_files.h"

namespace wf {
namespace {

const std::filesystem::path kDemo = std::filesystem::path(WF_EXAMPLES) / "demo.wsc";
constexpr uint32_t kViewGrey = 0x787878;

std::unique_ptr<Workspace> openDemo() {
  auto ws = std::make_unique<Workspace>();
  const OpenReport report = openPack(*ws, kDemo, OpenOptions{.font = WF_FONT});
  EXPECT_TRUE(report.ok());
  return ws;
}

// The most common colour of a picture and how many pixels have it.
std::pair<uint32_t, int> mostCommonColour(const std::vector<uint32_t>& picture) {
  std::unordered_map<uint32_t, int> counts;
  for (uint32_t pixel : picture) ++counts[pixel & 0xFFFFFF];
  return *std::max_element(counts.begin(), counts.end(),
                           [](const auto& a, const auto& b) { return a.second < b.second; });
}

TEST(ExampleDemoTest, UsesEnoughOfTheEngine) {
  const std::unique_ptr<Workspace> ws = openDemo();
  EXPECT_GE(textureOperationsUsed(*ws, kTextureSlotCount, 0).count(), 20u);
  std::bitset<256> kinds, modifierKinds, commands;
  for (int s = 0; s < ws->scenes.sceneCount; ++s) {
    const Scene& scene = ws->scenes.scenes[s];
    for (int o = 0; o < scene.objectCount; ++o) {
      kinds.set(scene.objects[o].kind);
      for (int m = 0; m < scene.modifiers[o].count; ++m) {
        modifierKinds.set(scene.modifiers[o].entries[m].kind);
      }
    }
  }
  for (int row = 0; row < kPlayedRows; ++row) commands.set(ws->track.rows[row].command);
  commands.reset(kCmdEmpty);
  EXPECT_GE(kinds.count(), 10u);
  EXPECT_GE(modifierKinds.count(), 15u);
  EXPECT_GE(commands.count(), 8u);
}

TEST(ExampleDemoTest, MovesInEverySecondAndNeverShowsTheEmptyView) {
  const std::unique_ptr<Workspace> ws = openDemo();
  Outcome<std::unique_ptr<openmpt::module>> music =
      audio::openModule(soundFilePath(ws->track, kDemo.parent_path()));
  ASSERT_TRUE(music.ok) << music.message;
  const double seconds = music.value->get_duration_seconds();
  EXPECT_GE(seconds, 45);
  EXPECT_LE(seconds, 90);

  Outcome<std::unique_ptr<Device>> device = createGlDevice();
  ASSERT_TRUE(device.ok) << device.message;
  FrameRenderer renderer(*ws, *device.value);
  TextureRegeneration(*ws, slotsWithCommands(ws->textures.store)).runAll();
  renderer.view.clean = true;
  renderer.uploadAllTextures();
  ws->track.editedRow = 0;
  ws->tracker.start(ws->trackerTargets(), 0);

  // 30 frames a second: a second in which nothing moves is 30 equal frames in a row.
  constexpr int kFps = 30;
  std::vector<uint32_t> previous;
  int stillSince = 0;
  const int frames = static_cast<int>(seconds * kFps);
  for (int frame = 0; frame < frames; ++frame) {
    renderer.renderTick(frame * 1000.0 / kFps);
    const std::vector<uint32_t>& picture = renderer.picture();
    if (picture != previous) stillSince = frame;
    ASSERT_LT(frame - stillSince, kFps)
        << "the picture stands still from " << stillSince / double(kFps) << " s";
    const auto [colour, count] = mostCommonColour(picture);
    ASSERT_FALSE(colour == kViewGrey && 2 * count > static_cast<int>(picture.size()))
        << "the empty view fills the frame at " << frame / double(kFps) << " s";
    previous = picture;
  }
}

}  // namespace
}  // namespace wf
