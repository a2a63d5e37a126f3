// The encoding thread's queue: jobs run in the order given, and a failure keeps its reason and
// drops what follows.

#include "video/ordered_worker.h"

#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <vector>

namespace wf::video {
namespace {

TEST(OrderedWorkerTest, RunsJobsInTheOrderGivenAndDrainWaitsForAll) {
  OrderedWorker worker(2);
  std::vector<int> ran;  // only the worker's thread writes it until drain returns
  for (int k = 0; k < 50; ++k) {
    ASSERT_TRUE(worker
                    .push([&ran, k] {
                      ran.push_back(k);
                      return Result::success();
                    })
                    .ok);
  }
  EXPECT_TRUE(worker.drain().ok);
  ASSERT_EQ(ran.size(), 50u);
  for (int k = 0; k < 50; ++k) EXPECT_EQ(ran[k], k);
}

TEST(OrderedWorkerTest, TheFirstFailureIsKeptAndWhatFollowsIsDropped) {
  OrderedWorker worker(4);
  std::atomic<int> ran = 0;
  auto counted = [&ran] {
    ++ran;
    return Result::success();
  };
  // The first job holds the thread until the failing one and two more are queued behind it.
  std::promise<void> go;
  std::shared_future<void> started = go.get_future().share();
  ASSERT_TRUE(worker
                  .push([started] {
                    started.wait();
                    return Result::success();
                  })
                  .ok);
  ASSERT_TRUE(worker.push([] { return Result::failure("the encoder is full"); }).ok);
  ASSERT_TRUE(worker.push(counted).ok);
  ASSERT_TRUE(worker.push(counted).ok);
  go.set_value();
  const Result drained = worker.drain();
  EXPECT_FALSE(drained.ok);
  EXPECT_EQ(drained.message, "the encoder is full");
  EXPECT_EQ(ran, 0) << "nothing after the failure ran";
  const Result refused = worker.push(counted);
  EXPECT_EQ(refused.message, "the encoder is full");
  EXPECT_EQ(ran, 0);
}

}  // namespace
}  // namespace wf::video
