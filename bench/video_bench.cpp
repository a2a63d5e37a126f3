// Video export of examples/demo.wsc (640 x 480, 60 frames a second, with its music): frames
// rendered and encoded into an MP4, beside the same frames only rendered and the FFmpeg libraries
// only encoding them (made beforehand), in the same run. Goal: the export within 1.5 x the
// encoding alone. The
// "realtime" counter is seconds of video made per second of work: above 1 is faster than real
// time, the goal on this machine.

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>

#include "audio/module_file.h"
#include "base/file_io.h"
#include "model/workspace.h"
#include "pack/complex_pack.h"
#include "ratio_reporter.h"
#include "render/gl_device.h"
#include "render/textures_on_device.h"
#include "timeline/track.h"
#include "video/demo_export.h"
#include "video/video_encoder.h"
#include "workspace/texture_regeneration.h"

namespace {

using namespace wf;

constexpr double kFps = 60;

struct Demo {
  std::unique_ptr<Device> device;
  std::unique_ptr<Workspace> ws;

  Demo() {
    Outcome<std::unique_ptr<Device>> created = createGlDevice();
    if (!created.ok) return;
    device = std::move(created.value);
  }
  // A fresh copy of the demo each time: playback changes the scenes it plays. Its textures are
  // made by whoever renders it, outside the time measured.
  Workspace& reload() {
    ws = std::make_unique<Workspace>();
    readPack(*ws, readWholeFile(WF_DEMO_PACK).bytes);
    return *ws;
  }
};

// A failed step ends the benchmark with its message.
bool worked(benchmark::State& state, const Result& r) {
  if (!r.ok) state.SkipWithError(r.message.c_str());
  return r.ok;
}

void exportFrames(benchmark::State& state, bool encode) {
  Demo demo;
  if (!demo.device) {
    state.SkipWithError("no OpenGL device");
    return;
  }
  const auto frames = static_cast<int>(state.range(0));
  const std::filesystem::path out = std::filesystem::temp_directory_path() / "wf-video-bench.mp4";
  for (auto _ : state) {
    state.PauseTiming();
    Workspace& ws = demo.reload();
    if (encode) {
      video::ExportSettings settings{out, kFps, frames / kFps, 1, true};
      auto e = video::DemoExport::start(
          ws, *demo.device, std::filesystem::path(WF_DEMO_PACK).parent_path(), settings);
      if (!e.ok) {
        state.SkipWithError(e.message.c_str());
        return;
      }
      state.ResumeTiming();
      while (!e.value->done()) {
        if (!worked(state, e.value->step())) return;
      }
      if (!worked(state, e.value->finish())) return;
    } else {
      FrameRenderer renderer(ws, *demo.device);
      renderer.view.clean = true;
      makeTexturesOnTheDevice(ws, renderer, slotsWithCommands(ws.textures.store));
      ws.tracker.start(ws.trackerTargets(), 0);
      state.ResumeTiming();
      for (int f = 0; f < frames; ++f) renderer.renderTick(f * 1000.0 / kFps);
    }
  }
  std::filesystem::remove(out);
  state.counters["realtime"] = benchmark::Counter(
      frames / kFps * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

// The outside reference: the FFmpeg libraries encoding the same frames and sound with the same
// settings, both made beforehand and held in memory, so only the encoding is timed.
void EncodeOnly(benchmark::State& state) {
  Demo demo;
  if (!demo.device) {
    state.SkipWithError("no OpenGL device");
    return;
  }
  const auto frames = static_cast<int>(state.range(0));
  Workspace& ws = demo.reload();
  std::vector<std::vector<uint32_t>> pictures;
  {
    FrameRenderer renderer(ws, *demo.device);
    renderer.view.clean = true;
    makeTexturesOnTheDevice(ws, renderer, slotsWithCommands(ws.textures.store));
    ws.tracker.start(ws.trackerTargets(), 0);
    for (int f = 0; f < frames; ++f) {
      renderer.renderTick(f * 1000.0 / kFps);
      pictures.push_back(renderer.picture());
    }
  }
  auto music = audio::ModuleRendering::open(
      soundFilePath(ws.track, std::filesystem::path(WF_DEMO_PACK).parent_path()), video::kAudioRate,
      frames / kFps);
  if (!music.ok) {
    state.SkipWithError(music.message.c_str());
    return;
  }
  std::vector<int16_t> sound(2 * music.value->frames());
  sound.resize(2 * music.value->read(sound.data(), music.value->frames()));
  const std::filesystem::path out = std::filesystem::temp_directory_path() / "wf-video-bench.mp4";
  video::VideoFormat format;
  format.fps = kFps;
  for (auto _ : state) {
    auto encoder = video::VideoEncoder::open(out, format);
    if (!encoder.ok) {
      state.SkipWithError(encoder.message.c_str());
      return;
    }
    // The sound goes in as the export gives it: after each picture, up to the picture's end.
    std::size_t soundDone = 0;
    for (int f = 0; f < frames; ++f) {
      const auto until =
          std::min(sound.size() / 2,
                   static_cast<std::size_t>(std::llround((f + 1) * video::kAudioRate / kFps)));
      if (!worked(state, encoder.value->addPicture(pictures[f].data())) ||
          !worked(state,
                  encoder.value->addSound(sound.data() + 2 * soundDone, until - soundDone))) {
        return;
      }
      soundDone = until;
    }
    if (!worked(state, encoder.value->addSound(sound.data() + 2 * soundDone,
                                               sound.size() / 2 - soundDone)) ||
        !worked(state, encoder.value->finish())) {
      return;
    }
  }
  std::filesystem::remove(out);
}

void RenderOnly(benchmark::State& state) {
  exportFrames(state, false);
}
void ExportMp4(benchmark::State& state) {
  exportFrames(state, true);
}

BENCHMARK(EncodeOnly)->Arg(240)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(RenderOnly)->Arg(240)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(ExportMp4)->Arg(240)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  return wf::bench::runWithRatios(argc, argv, "EncodeOnly");
}
