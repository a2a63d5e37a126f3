// The program's worker pool: every task runs once, nested work and work from two threads at once
// finish without waiting for each other.

#include "base/worker_pool.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <thread>
#include <vector>

namespace wf {
namespace {

TEST(WorkerPool, RunsEveryTaskOnceAcrossItsThreads) {
  WorkerPool pool(4);
  EXPECT_EQ(pool.threads(), 4);
  for (int round = 0; round < 50; ++round) {
    std::vector<std::atomic<int>> runs(97);
    pool.run(97, [&](int i) { runs[i]++; });
    for (const std::atomic<int>& r : runs) ASSERT_EQ(r.load(), 1);
  }
}

TEST(WorkerPool, NestedAndConcurrentWorkRunsInline) {
  WorkerPool pool(3);
  std::atomic<int> total{0};
  auto nested = [&] { pool.run(8, [&](int) { pool.run(8, [&](int) { total++; }); }); };
  std::thread other(nested);
  nested();
  other.join();
  EXPECT_EQ(total.load(), 2 * 64);
}

TEST(WorkerPool, AThrowingTaskIsThrownToTheCallerAndThePoolWorksOn) {
  WorkerPool pool(3);
  for (int round = 0; round < 20; ++round) {
    std::vector<std::atomic<int>> runs(40);
    EXPECT_THROW(pool.run(40,
                          [&](int i) {
                            runs[i]++;
                            if (i % 7 == 3) throw std::runtime_error("no memory for a row");
                          }),
                 std::runtime_error);
    for (const std::atomic<int>& r : runs) ASSERT_EQ(r.load(), 1) << "every other task ran";
    // The next batch runs as before, each task once.
    std::vector<std::atomic<int>> again(64);
    pool.run(64, [&](int i) { again[i]++; });
    for (const std::atomic<int>& r : again) ASSERT_EQ(r.load(), 1);
  }
}

}  // namespace
}  // namespace wf
