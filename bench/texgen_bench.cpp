// Texture generation speed, each figure against one stage copy (memcpy of S * S * 4 bytes)
// measured in the same run. Goals: a 12-command 256 x 256 texture regenerates within one 60 Hz
// frame; per-pixel operations stay within 2x of the stage copy. Outside references measured in
// the same run stand beside the project's figures: OpenCV's 3 x 3 filters (when OpenCV is
// installed) beside Median, Dilate, Erode, Sharpen and Edge, and a plain value noise of the same
// octaves beside Clouds. The animation commands are measured in live mode, where they work.

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#ifdef WF_WITH_OPENCV
#include <opencv2/imgproc.hpp>
#endif

#include "model/workspace.h"
#include "ratio_reporter.h"
#include "texgen/executor.h"

namespace {

using namespace wf;

std::unique_ptr<Workspace> workspaceOfSize(int size) {
  auto ws = std::make_unique<Workspace>();
  ws->textures.store.working.size = size;
  return ws;
}

void StageCopy(benchmark::State& state) {
  auto ws = workspaceOfSize(static_cast<int>(state.range(0)));
  const std::size_t bytes = static_cast<std::size_t>(state.range(0)) * state.range(0) * 4;
  std::memset(ws->textures.store.stage(0), 1, bytes);
  for (auto _ : state) {
    std::memcpy(ws->textures.store.stage(1), ws->textures.store.stage(0), bytes);
    benchmark::ClobberMemory();
  }
}

// One operation with its default parameters into stage 2 over a plasma in stage 1.
void runOne(benchmark::State& state, int operation) {
  auto ws = workspaceOfSize(static_cast<int>(state.range(0)));
  // Out of live mode the animation commands only copy their stage.
  ws->textures.liveMode = isAnimationOperation(operation);
  TextureStore& store = ws->textures.store;
  store.working.commandCount = 2;
  for (int j = 1; j <= kMaxOperationParams; ++j) {
    store.setRegister(j, kFactoryOperations[kOpPlasm].defaults[j - 1]);
  }
  runOperation(ws->textures, ws->random, kOpPlasm);
  std::memcpy(store.stage(2), store.stage(1),
              static_cast<std::size_t>(state.range(0)) * state.range(0) * 4);
  store.working.commandCount = 2;
  for (auto _ : state) {
    for (int j = 1; j <= kMaxOperationParams; ++j) {
      store.setRegister(j, kFactoryOperations[operation].defaults[j - 1]);
    }
    runOperation(ws->textures, ws->random, operation);
    benchmark::ClobberMemory();
  }
}

// A typical 12-command texture of the generators and animation commands.
void Regenerate12(benchmark::State& state) {
  auto ws = workspaceOfSize(static_cast<int>(state.range(0)));
  TextureStore& store = ws->textures.store;
  const std::pair<int, std::array<int32_t, 7>> commands[] = {
      {kOpPlasm, {255, 0, 255, 0}},
      {kOpClouds, {32, 32, 32}},
      {kOpChessField, {128, 128}},
      {kOpLGradient, {0, 0, 0, 255, 255, 255}},
      {kOpCells, {166, 233, 166, 233}},
      {kOpMandelbrot, {164, 22, 164, 13}},
      {kOpJulia, {183, 231}},
      {kOpList, {0, 64, 64, 64, 64, 64, 64}},
      {kOpSetTxBase, {1, 2, 3, 4, 5, 6, 7}},
      {kOpSinAnimP, {1}},
      {kOpPlasm, {128, 3, 64, 9}},
      {kOpLGradient, {9, 9, 9, 200, 100, 50}},
  };
  for (const auto& [op, params] : commands) {
    TextureCommand& c = store.currentSlot().commands[store.working.commandCount++];
    c.operation = op;
    c.params = params;
  }
  for (auto _ : state) {
    regenerate(ws->textures, ws->random);
    benchmark::ClobberMemory();
  }
}

// Every operation with its default parameters, named after it.
void registerOperations() {
  for (int op = 1; op < kExecutableOperationCount; ++op) {
    if (isGroupHeader(op) || op == kOpRenderScene || op == kOpLoadTGA) continue;
    benchmark::RegisterBenchmark(std::string(kFactoryOperations[op].name).c_str(),
                                 [op](benchmark::State& state) { runOne(state, op); })
        ->Arg(256)
        ->Arg(1024)
        ->Unit(benchmark::kMillisecond);
  }
}

// The outside reference for Clouds: value noise as it is usually written, each octave a bilinear
// blend of a byte lattice with the coordinates worked out per pixel, the octaves Clouds' default
// parameters give (32 layers: 1, 2, 4, 8, 16).
void ValueNoise(benchmark::State& state) {
  const int s = static_cast<int>(state.range(0));
  std::vector<uint8_t> lattice(static_cast<std::size_t>(s + 256) * (s + 256));
  uint32_t seed = 32;
  for (uint8_t& b : lattice) b = static_cast<uint8_t>((seed = seed * 214013 + 2531011) >> 16);
  std::vector<uint8_t> out(static_cast<std::size_t>(s) * s * 4);
  for (auto _ : state) {
    for (int y = 0; y < s; ++y) {
      for (int x = 0; x < s; ++x) {
        double acc = 0;
        for (int k = 1; k < 32; k *= 2) {
          const double f = k * 80 / 32.0;
          const double u = (x - s / 2) / f + s / 2 + k, v = (y - s / 2) / f + s / 2 + k;
          const int iu = static_cast<int>(u), iv = static_cast<int>(v);
          const double fu = u - iu, fv = v - iv;
          const uint8_t* row = lattice.data() + static_cast<std::size_t>(iv) * s;
          const double top = row[iu] + (row[iu + 1] - row[iu]) * fu;
          const double bottom = row[iu + s] + (row[iu + s + 1] - row[iu + s]) * fu;
          acc += (top + (bottom - top) * fv) * (k + 2) / 32;
        }
        out[4 * (static_cast<std::size_t>(y) * s + x)] = static_cast<uint8_t>(std::min(255.0, acc));
      }
    }
    benchmark::ClobberMemory();
  }
}

#ifdef WF_WITH_OPENCV
// OpenCV's own 3 x 3 filters on the same four-channel picture, with its own threads.
void openCvFilter(benchmark::State& state, int which) {
  const int s = static_cast<int>(state.range(0));
  cv::Mat source(s, s, CV_8UC4), target;
  cv::randu(source, cv::Scalar::all(0), cv::Scalar::all(255));
  const cv::Mat sharpen = (cv::Mat_<float>(3, 3) << -0.125f, -0.25f, -0.125f, -0.25f, 2.5f, -0.25f,
                           -0.125f, -0.25f, -0.125f);
  const cv::Mat edge = (cv::Mat_<float>(3, 3) << 2, 4, 2, 0, 0, 0, -2, -4, -2);
  for (auto _ : state) {
    switch (which) {
      case 0:
        cv::medianBlur(source, target, 3);
        break;
      case 1:
        cv::dilate(source, target, cv::Mat());
        break;
      case 2:
        cv::erode(source, target, cv::Mat());
        break;
      case 3:
        cv::filter2D(source, target, -1, sharpen, cv::Point(-1, -1), 0, cv::BORDER_REPLICATE);
        break;
      default:
        cv::filter2D(source, target, -1, edge, cv::Point(-1, -1), 0, cv::BORDER_REPLICATE);
    }
    benchmark::ClobberMemory();
  }
}
void registerOpenCv() {
  const char* names[] = {"OpenCV medianBlur", "OpenCV dilate", "OpenCV erode",
                         "OpenCV filter2D sharpen", "OpenCV filter2D edge"};
  for (int which = 0; which < 5; ++which) {
    benchmark::RegisterBenchmark(names[which],
                                 [which](benchmark::State& state) { openCvFilter(state, which); })
        ->Arg(256)
        ->Arg(1024)
        ->Unit(benchmark::kMillisecond);
  }
}
#endif

BENCHMARK(StageCopy)->Arg(256)->Arg(1024)->Unit(benchmark::kMillisecond);
BENCHMARK(ValueNoise)->Arg(256)->Arg(1024)->Unit(benchmark::kMillisecond);
BENCHMARK(Regenerate12)->Arg(256)->Arg(1024)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  registerOperations();
#ifdef WF_WITH_OPENCV
  registerOpenCv();
#endif
  return wf::bench::runWithRatios(argc, argv, "StageCopy");
}
