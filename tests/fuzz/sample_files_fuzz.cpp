// Damaged sample files (.wsp packs and .wsm single samples), read, listed, written back and run:
// whatever the records hold, nothing reads or writes outside the stores.
#include <algorithm>
#include <string_view>

#include "fuzz_support.h"
#include "samplegen/sample_executor.h"
#include "samplegen/sample_files.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  wf::Workspace& ws = wf::fuzz::workspace();
  wf::SampleGenerator& gen = ws.samples;
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const bool pack = size > wf::kSingleSampleBytes;
  pack ? wf::readSamplePack(gen, bytes) : wf::readSingleSample(gen, bytes);
  gen.currentSample = size % wf::kSampleSlots;
  wf::SampleSlot& slot = gen.current();
  for (int i = 0; i < wf::kSampleRecords; ++i) wf::commandListText(gen, i);
  wf::writeSampleLog(gen);
  pack ? wf::writeSamplePack(gen) : wf::writeSingleSample(gen);
  // The first few stages run at any length the records ask for; longer lists only cost time.
  slot.count = std::min(slot.count, 3);
  wf::runAllStages(gen);
  wf::stageWarnings(gen);  // said as the window says them
  gen.stagesNotRun.clear();
  wf::drawWaveform(gen, slot.count - 1, 512, 64, static_cast<int>(size), 1 + data[0] % 255);
  return 0;
}
