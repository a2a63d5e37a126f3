/*
 * Drives the sample executor for the tests: commands are appended to the current slot, the whole
 * list is run, and stage k then holds what command k produced. A changed command shows in its
 * stage after the next run.
 */
#pragma once
// A sample generator with helpers to build a command list and look at its stages.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <initializer_list>
#include <memory>

#include "samplegen/sample_executor.h"
#include "samplegen/sample_store.h"

namespace wf::test {

class SampleFixture : public ::testing::Test {
 protected:
  std::unique_ptr<SampleGenerator> gen = std::make_unique<SampleGenerator>();
  SampleSlot& slot() { return gen->current(); }

  void add(int opcode, std::initializer_list<int> params = {}) {
    // Parameters not listed keep what this entry held before, which matters when a test resets
    // count and reuses it.
    SampleCommand& c = slot().commands[slot().count++];
    c.opcode = opcode;
    int j = 0;
    for (int p : params) c.params[j++] = p;
  }
  void runAll() { runAllStages(*gen); }
  int16_t at(int stage, int n) const { return gen->stage(stage)[n]; }
  int16_t out(int n) const { return at(gen->current().count - 1, n); }
  int peak(int stage) const {
    int m = 0;
    for (int n = 0; n < gen->current().length; ++n) m = std::max(m, std::abs(int{at(stage, n)}));
    return m;
  }
};

}  // namespace wf::test
