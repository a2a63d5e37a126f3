// Loading examples/demo.wsc (parse and regeneration of every texture), saving it and exporting
// its header, each beside a plain copy of the pack's bytes measured in the same run. Goal: the load
// with all regeneration under one second.

#include <cstring>
#include <memory>
#include <string>

#include "base/file_io.h"
#include "pack/complex_pack.h"
#include "pack/header_export.h"
#include "ratio_reporter.h"
#include "workspace/texture_regeneration.h"
#include "workspace/workspace.h"

namespace {

using namespace wf;

const std::string& demoPack() {
  static const std::string bytes = readWholeFile(WF_DEMO_PACK).bytes;
  return bytes;
}

void PackCopy(benchmark::State& state) {
  std::string copy(demoPack().size(), '\0');
  for (auto _ : state) {
    std::memcpy(copy.data(), demoPack().data(), copy.size());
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

BENCHMARK(PackCopy)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(LoadDemo)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(SaveDemo)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(ExportDemo)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  return wf::bench::runWithRatios(argc, argv, "PackCopy");
}
