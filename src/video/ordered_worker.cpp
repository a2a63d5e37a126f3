/*
 * Runs queued jobs one after another on a thread of its own. push() and drain() talk to run()
 * through state under one mutex and one condition variable, and the first failed job ends the
 * work: later pushes return its failure.
 */
#include "video/ordered_worker.h"

namespace wf::video {

// run() starts at once, so the members it uses must be built before thread_.
OrderedWorker::OrderedWorker(std::size_t capacity)
    : capacity_(capacity), thread_([this] { run(); }) {}

OrderedWorker::~OrderedWorker() {
  {
    const std::lock_guard lock(mutex_);
    stopping_ = true;
    // Waiting jobs are dropped; a running one is finished before join() returns.
    jobs_.clear();
  }
  changed_.notify_all();
  thread_.join();
}

Result OrderedWorker::push(std::function<Result()> job) {
  std::unique_lock lock(mutex_);
  changed_.wait(lock, [this] { return jobs_.size() < capacity_ || !failure_.ok; });
  if (!failure_.ok) return failure_;
  jobs_.push_back(std::move(job));
  changed_.notify_all();
  return Result::success();
}

Result OrderedWorker::drain() {
  std::unique_lock lock(mutex_);
  changed_.wait(lock, [this] { return (jobs_.empty() && !busy_) || !failure_.ok; });
  return failure_;
}

void OrderedWorker::run() {
  std::unique_lock lock(mutex_);
  for (;;) {
    changed_.wait(lock, [this] { return !jobs_.empty() || stopping_; });
    if (stopping_) return;
    std::function<Result()> job = std::move(jobs_.front());
    jobs_.pop_front();
    busy_ = true;
    // Unlocked while the job runs, so push() can queue meanwhile; busy_ tells drain() about it.
    lock.unlock();
    Result done = job();
    lock.lock();
    busy_ = false;
    if (!done.ok && failure_.ok) {
      failure_ = std::move(done);
      jobs_.clear();
    }
    changed_.notify_all();
  }
}

}  // namespace wf::video
