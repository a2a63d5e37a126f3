#include "base/worker_pool.h"

#include <unistd.h>

#include <algorithm>
#include <utility>

namespace wf {

namespace {
// Set on the pool's threads and on a caller while its batch runs: their nested work runs inline.
thread_local bool insideTask = false;
// The pool a PoolInUse names, while it lives.
WorkerPool* poolInUse = nullptr;
}  // namespace

WorkerPool& WorkerPool::shared() {
  if (poolInUse) return *poolInUse;
  static WorkerPool pool(static_cast<int>(std::max(1L, ::sysconf(_SC_NPROCESSORS_ONLN))));
  return pool;
}

PoolInUse::PoolInUse(WorkerPool& pool) : previous_(poolInUse) {
  poolInUse = &pool;
}

PoolInUse::~PoolInUse() {
  poolInUse = previous_;
}

WorkerPool::WorkerPool(int threads) {
  // A worker the system refuses to start leaves its share to the others.
  for (int k = 1; k < threads; ++k) {
    pthread_t worker;
    if (pthread_create(&worker, nullptr, &WorkerPool::startWorker, this) == 0) {
      workers_.push_back(worker);
    }
  }
}

WorkerPool::~WorkerPool() {
  {
    const std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  pthread_cond_broadcast(&wake_);
  for (pthread_t worker : workers_) pthread_join(worker, nullptr);
  pthread_cond_destroy(&wake_);
  pthread_cond_destroy(&finished_);
}

void* WorkerPool::startWorker(void* pool) {
  static_cast<WorkerPool*>(pool)->work();
  return nullptr;
}

void WorkerPool::wait(pthread_cond_t& condition) {
  pthread_cond_wait(&condition, mutex_.native_handle());
}

void WorkerPool::run(int count, const std::function<void(int)>& task) {
  std::unique_lock busy(busy_, std::defer_lock);
  if (insideTask || workers_.empty() || count <= 1 || !busy.try_lock()) {
    for (int i = 0; i < count; ++i) task(i);
    return;
  }
  insideTask = true;
  std::unique_lock lock(mutex_);
  task_ = &task;
  next_ = 0;
  count_ = count;
  ++batch_;
  pthread_cond_broadcast(&wake_);
  drain(lock);
  while (running_ > 0 || next_ < count_) wait(finished_);
  task_ = nullptr;
  insideTask = false;
#if __cpp_exceptions
  if (failure_) std::rethrow_exception(std::exchange(failure_, nullptr));
#endif
}

void WorkerPool::drain(std::unique_lock<std::mutex>& lock) {
  while (task_ && next_ < count_) {
    const int i = next_++;
    ++running_;
    const std::function<void(int)>& task = *task_;
    lock.unlock();
#if __cpp_exceptions
    // Thrown again by run() on its caller's thread once the batch is over: leaving early would
    // leave the workers with a task that no longer exists, and a worker's exception would end
    // the program.
    std::exception_ptr thrown;
    try {
      task(i);
    } catch (...) {
      thrown = std::current_exception();
    }
    lock.lock();
    if (thrown && !failure_) failure_ = thrown;
#else
    task(i);
    lock.lock();
#endif
    if (--running_ == 0 && next_ >= count_) pthread_cond_broadcast(&finished_);
  }
}

void WorkerPool::work() {
  insideTask = true;
  uint64_t seen = 0;
  std::unique_lock lock(mutex_);
  while (true) {
    while (!stopping_ && (batch_ == seen || task_ == nullptr)) wait(wake_);
    if (stopping_) return;
    seen = batch_;
    drain(lock);
  }
}

}  // namespace wf
