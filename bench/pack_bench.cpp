// Loading examples/demo.wsc (parse and regeneration of every texture), saving it and exporting
// its header, each beside reading the pack's text alone (every section parsed, no texture made)
// measured in the same run. Goal: the load with all regeneration under one second.

#include <memory>
#include <string>

#include "base/file_io.h"
#include "model/workspace.h"
#include "pack/complex_pack.h"
#include "pack/header_export.h"
#include "ratio_reporter.h"
#include "workspace/texture_regeneration.h"

namespace {

using namespace wf;

const std::string& demoPack() {
  static const std::string bytes = readWholeFile(WF_DEMO_PACK).bytes;
  return bytes;
}

// The baseline: the pack's text read into a workspace, as every load begins.
void ReadPack(benchmark::State& state) {
  auto ws = std::make_unique<Workspace>();
  for (auto _ : state) {
    readPack(*ws, demoPack());
    benchmark::ClobberMemory();
  }
}

// Reading the demo pack and regenerating its textures, as "Load pack" does.
void LoadDemo(benchmark::State& state) {
  auto ws = std::make_unique<Workspace>();
  for (auto _ : state) {
    readPack(*ws, demoPack());
    TextureRegeneration(*ws, slotsWithCommands(ws->textures.store)).runAll();
  }
}

void SaveDemo(benchmark::State& state) {
  auto ws = std::make_unique<Workspace>();
  readPack(*ws, demoPack());
  for (auto _ : state) benchmark::DoNotOptimize(writePack(*ws));
}

void ExportDemo(benchmark::State& state) {
  auto ws = std::make_unique<Workspace>();
  readPack(*ws, demoPack());
  for (auto _ : state) benchmark::DoNotOptimize(writeHeader(*ws));
}

BENCHMARK(ReadPack)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(LoadDemo)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(SaveDemo)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(ExportDemo)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  return wf::bench::runWithRatios(argc, argv, "ReadPack");
}
