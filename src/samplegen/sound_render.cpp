#include "samplegen/sound_render.h"

#include <algorithm>
#include <memory>

#include "samplegen/sample_executor.h"

namespace wf {

// Never inlined: an intro's size report finds the sample engine by this function's name.
[[gnu::noinline]] std::vector<int16_t> renderSound(int32_t length,
                                                   std::span<const SampleCommand> commands) {
  if (commands.empty()) return {};
  // The store is reserved lazily: only the pages the stages touch cost memory.
  auto gen = std::make_unique<SampleGenerator>();
  SampleSlot& slot = gen->current();
  slot.length = std::clamp(length, 1, kMaxSampleLength);
  slot.count = static_cast<int32_t>(std::min<std::size_t>(commands.size(), kMaxSampleCommands));
  std::copy_n(commands.begin(), slot.count, slot.commands.begin());
  runAllStages(*gen);
  const int16_t* sound = gen->stage(slot.count - 1);
  return {sound, sound + slot.length};
}

}  // namespace wf
