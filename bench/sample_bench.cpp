// Sample operations on a 10-second sample, each beside a plain pass over one stage (a copy of
// 441,000 frames) measured in the same run; and a 20-command list. Goal: a 10-second sample
// through a typical 20-command list at least 50 times faster than real time (under 200 ms).

#include <cstring>
#include <memory>
#include <string>

#include "ratio_reporter.h"
#include "samplegen/sample_executor.h"

namespace {

using namespace wf;

// A 10-second sample: SetSize 100 and a noise source, then `opcode` with its defaults.
std::unique_ptr<SampleGenerator> tenSeconds(int opcode) {
  auto gen = std::make_unique<SampleGenerator>();
  SampleSlot& slot = gen->current();
  slot.commands[0] = {kSetSize, {100}};
  slot.commands[1] = {kNoise, {1760, 255}};
  slot.commands[2].opcode = opcode;
  std::copy_n(kSampleOperations[opcode].defaults.begin(), kSampleParams,
              slot.commands[2].params.begin());
  slot.count = 3;
  runAllStages(*gen);
  gen->currentStage = 2;
  return gen;
}

void StagePass(benchmark::State& state) {
  auto gen = tenSeconds(kReverse);
  for (auto _ : state) {
    std::memcpy(gen->writableStage(2), gen->stage(1), kMaxSampleLength * sizeof(int16_t));
    benchmark::ClobberMemory();
  }
}

void RunAll20(benchmark::State& state) {
  auto gen = std::make_unique<SampleGenerator>();
  SampleSlot& slot = gen->current();
  const int list[20] = {kSetSize,     kSinPack2, kVibrato,        kNoise,    kSampleMixer,
                        kLpFilter2,   kEnv,      kReverb,         kCompress, kSquare,
                        kSampleMixer, kHsFilter, kFlanger,        kPluck,    kEq,
                        kDistorter,   kEasyLoop, kSlewCompressor, kLsFilter, kNormalise};
  for (int opcode : list) {
    SampleCommand& c = slot.commands[slot.count++];
    c.opcode = opcode;
    std::copy_n(kSampleOperations[opcode].defaults.begin(), kSampleParams, c.params.begin());
  }
  slot.commands[0].params[0] = 100;
  for (auto _ : state) runAllStages(*gen);
}

void registerOperations() {
  for (int op = 0; op < kSampleOperationCount; ++op) {
    if (op == kSetSize) continue;
    benchmark::RegisterBenchmark(std::string(kSampleOperations[op].name).c_str(),
                                 [op](benchmark::State& state) {
                                   auto gen = tenSeconds(op);
                                   for (auto _ : state) runSampleStage(*gen);
                                 })
        ->Arg(441000)
        ->Unit(benchmark::kMillisecond);
  }
}

BENCHMARK(StagePass)->Arg(441000)->Unit(benchmark::kMillisecond);
BENCHMARK(RunAll20)->Arg(441000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  registerOperations();
  return wf::bench::runWithRatios(argc, argv, "StagePass");
}
