/*
 * Builds the full table, covering opcodes 0 to kSampleOperationCount - 1.
 */
#include "samplegen/sample_dispatch.h"

namespace wf {

const SampleOperationFunctions kSampleOperationFunctions =
    sampleOperationTable(std::make_integer_sequence<int, kSampleOperationCount>());

}  // namespace wf
