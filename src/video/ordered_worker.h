#pragma once
// A thread that runs jobs one after another in the order they were given, so the caller can go on
// with the next piece of work meanwhile. At most `capacity` jobs wait; giving more waits for room.
// The first job that fails is kept and the jobs after it are dropped.

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

#include "base/result.h"

namespace wf::video {

class OrderedWorker {
 public:
  explicit OrderedWorker(std::size_t capacity);
  // Drops the jobs still waiting and ends the thread once the running one is done.
  ~OrderedWorker();

  // The first failure so far, if any: the job is not taken then.
  Result push(std::function<Result()> job);
  // Waits until every job given has run; the first failure, or success.
  Result drain();

 private:
  void run();

  const std::size_t capacity_;
  std::mutex mutex_;
  std::condition_variable changed_;
  std::deque<std::function<Result()>> jobs_;
  bool busy_ = false, stopping_ = false;
  Result failure_ = Result::success();
  std::thread thread_;  // last: it starts when everything it uses is ready
};

}  // namespace wf::video
