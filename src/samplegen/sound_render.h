#pragma once
// One sound rendered on its own: a command list run from a given length in a generator of its own,
// so the stages of the sample the author is editing are left as they are. What module music
// made from Sample generator sounds plays.

#include <cstdint>
#include <span>
#include <vector>

#include "samplegen/sample_store.h"

namespace wf {

// The last stage of `commands` (at most 255) run from `length` frames ("SetSize" may change it),
// every frame of the length it ends with; nothing for an empty list.
std::vector<int16_t> renderSound(int32_t length, std::span<const SampleCommand> commands);

}  // namespace wf
