// Frames of examples/demo.wsc rendered headless, beside a frame of an empty scene (clear and
// read-back only) measured in the same run, moving and with the clock standing; and the share of
// a frame spent on meshes on the processor, built every frame or kept while nothing changes.
// Goal: 60 frames per second; a still scene's meshes within 2 x an empty frame.

#include <memory>

#include "base/file_io.h"
#include "geometry/clones.h"
#include "geometry/mesh_cache.h"
#include "model/workspace.h"
#include "pack/complex_pack.h"
#include "ratio_reporter.h"
#include "render/frame_renderer.h"
#include "render/gl_device.h"
#include "workspace/texture_regeneration.h"

namespace {

using namespace wf;

struct Setup {
  std::unique_ptr<Device> device;
  std::unique_ptr<Workspace> ws = std::make_unique<Workspace>();
  std::unique_ptr<FrameRenderer> renderer;

  explicit Setup(bool demo) {
    Outcome<std::unique_ptr<Device>> created = createGlDevice();
    if (!created.ok) return;
    device = std::move(created.value);
    renderer = std::make_unique<FrameRenderer>(*ws, *device);
    if (demo) {
      readPack(*ws, readWholeFile(WF_DEMO_PACK).bytes);
      TextureRegeneration(*ws, slotsWithCommands(ws->textures.store)).runAll();
      renderer->uploadAllTextures();
    }
  }
};

// `still`: the clock stands, so nothing in the scene moves from frame to frame.
void renderFrames(benchmark::State& state, bool demo, bool still = false) {
  Setup setup(demo);
  if (!setup.renderer) {
    state.SkipWithError("no OpenGL device");
    return;
  }
  setup.ws->clock.frozen = still;
  setup.ws->scenes.currentScene = static_cast<uint8_t>(state.range(0));
  double now = 0;
  for (auto _ : state) setup.renderer->renderTick(now += 16);
  state.counters["fps"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

// The processor's part: every mesh of the scene built as the frame builds it; `kept` through
// the frames' mesh cache, the clock standing.
void buildMeshes(benchmark::State& state, bool kept) {
  Setup setup(true);
  Workspace& ws = *setup.ws;
  MeshCache cache;
  ws.scenes.currentScene = static_cast<uint8_t>(state.range(0));
  ws.cameras.rotation = deriveViewRotation(ws.cameras.current);
  for (auto _ : state) {
    // The clones as the frame expands them before it draws (their stored records are the
    // placeholders the leader overwrites).
    expandClones(ws.scenes, ws.random);
    Scene& s = ws.scenes.current();
    for (int i = 0; i < s.objectCount; ++i) {
      if (!drawsMesh(s.objects[i].kind)) continue;
      s.currentObject = static_cast<uint8_t>(i);
      if (kept) {
        benchmark::DoNotOptimize(cache.meshOf(ws.meshes, ws.meshSources()).vertices);
      } else {
        ws.meshes.buildCurrentObject(ws.meshSources());
      }
    }
    cache.dropUnused();
  }
}

void EmptyFrame(benchmark::State& s) {
  renderFrames(s, false);
}
void DemoFrame(benchmark::State& s) {
  renderFrames(s, true);
}
void StillDemoFrame(benchmark::State& s) {
  renderFrames(s, true, true);
}
void DemoMeshes(benchmark::State& s) {
  buildMeshes(s, false);
}
void StillDemoMeshesKept(benchmark::State& s) {
  buildMeshes(s, true);
}

BENCHMARK(EmptyFrame)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);
BENCHMARK(DemoFrame)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);
BENCHMARK(StillDemoFrame)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);
BENCHMARK(DemoMeshes)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);
BENCHMARK(StillDemoMeshesKept)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  return wf::bench::runWithRatios(argc, argv, "EmptyFrame");
}
