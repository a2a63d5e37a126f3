#pragma once
// One pool of worker threads for the whole program, started on first use with the core count read
// once. Work handed to it runs on the workers and the calling thread together; a call from inside
// a task (nested work) or while another thread's work runs waits for nothing: it runs its tasks
// itself, so the pool can never wait for itself.
//
// The threads and their wake-ups are POSIX threads and condition variables rather than
// std::thread and std::condition_variable, whose code lives in the C++ runtime library: the
// intro links this pool and no C++ runtime library at all.

#include <pthread.h>

#include <cstdint>
#include <exception>
#include <functional>
#include <mutex>
#include <vector>

namespace wf {

class WorkerPool {
 public:
  // The pool the program's work is split on: the one sized by the core count, or the pool a
  // PoolInUse names while it lives.
  static WorkerPool& shared();

  explicit WorkerPool(int threads);
  ~WorkerPool();
  WorkerPool(const WorkerPool&) = delete;
  WorkerPool& operator=(const WorkerPool&) = delete;

  // The threads that take part in run(): the workers and the caller.
  int threads() const { return static_cast<int>(workers_.size()) + 1; }
  // Calls task(i) for every i in 0 .. count - 1 and returns when all have returned. When tasks
  // throw (no memory for a row's buffer), the others still run, and the first exception is thrown
  // again here once the batch is over; the pool works on as before.
  void run(int count, const std::function<void(int)>& task);

 private:
  static void* startWorker(void* pool);
  void work();
  // Takes and runs tasks of the current batch until none is left.
  void drain(std::unique_lock<std::mutex>& lock);
  void wait(pthread_cond_t& condition);

  std::vector<pthread_t> workers_;
  std::mutex busy_;  // one batch at a time
  std::mutex mutex_;
  pthread_cond_t wake_ = PTHREAD_COND_INITIALIZER, finished_ = PTHREAD_COND_INITIALIZER;
  const std::function<void(int)>* task_ = nullptr;
  int next_ = 0, count_ = 0, running_ = 0;
#if __cpp_exceptions
  std::exception_ptr failure_;  // the first exception a task of the current batch threw
#endif
  uint64_t batch_ = 0;
  bool stopping_ = false;
};

// While one lives, shared() is `pool`: tests split the same work among other numbers of threads
// and compare the results. Not for use while work runs on the pool it replaces.
class PoolInUse {
 public:
  explicit PoolInUse(WorkerPool& pool);
  ~PoolInUse();
  PoolInUse(const PoolInUse&) = delete;
  PoolInUse& operator=(const PoolInUse&) = delete;

 private:
  WorkerPool* previous_;
};

}  // namespace wf
