#pragma once
// Splits the rows of an image among the machine's cores, on the program's one worker pool. Only for
// loops whose rows are independent, so the result is identical to the plain loop whatever the
// split.

#include <algorithm>

#include "base/worker_pool.h"

namespace wf {

// Calls body(firstRow, endRow) for disjoint row ranges covering 0 .. rows - 1. Work below
// `minWorkPerThread` units (pixels, by default) stays on the calling thread: starting a thread
// would cost more than it saves.
template <typename Body>
void forRowBlocks(int rows, long workPerRow, const Body& body, long minWorkPerThread = 32 * 1024) {
  WorkerPool& pool = WorkerPool::shared();
  const long work = static_cast<long>(rows) * workPerRow;
  const int threads = static_cast<int>(
      std::clamp<long>(std::min<long>(pool.threads(), work / minWorkPerThread), 1, rows));
  if (threads <= 1) {
    body(0, rows);
    return;
  }
  const int step = (rows + threads - 1) / threads;
  const int blocks = (rows + step - 1) / step;
  pool.run(blocks, [&body, rows, step](int b) { body(b * step, std::min(rows, (b + 1) * step)); });
}

}  // namespace wf
