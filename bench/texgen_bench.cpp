// Texture generation speed, each figure against one stage copy (memcpy of S * S * 4 bytes)
// measured in the same run. Goals: a 12-command 256 x 256 texture regenerates within one 60 Hz
// frame; per-pixel operations stay within 2x of the stage copy.

#include <cstring>
#include <memory>
#include <string>

#include "ratio_reporter.h"
#include "texgen/executor.h"
#include "workspace/workspace.h"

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

BENCHMARK(StageCopy)->Arg(256)->Arg(1024)->Unit(benchmark::kMillisecond);
BENCHMARK(Regenerate12)->Arg(256)->Arg(1024)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  registerOperations();
  return wf::bench::runWithRatios(argc, argv, "StageCopy");
}
