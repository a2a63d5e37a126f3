#pragma once
// Splits the rows of an image among the machine's cores. Only for loops whose rows are
// independent, so the result is identical to the plain loop whatever the split.

#include <algorithm>
#include <thread>
#include <vector>

namespace wf {

// Calls body(firstRow, endRow) for disjoint row ranges covering 0 .. rows - 1. Work below
// `minWorkPerThread` units (pixels, by default) stays on the calling thread: starting a thread
// would cost more than it saves.
template <typename Body>
void forRowBlocks(int rows, long workPerRow, const Body& body, long minWorkPerThread = 32 * 1024) {
  const long work = static_cast<long>(rows) * workPerRow;
  const int threads = static_cast<int>(std::clamp<long>(
      std::min<long>(std::thread::hardware_concurrency(), work / minWorkPerThread), 1, rows));
  if (threads <= 1) {
    body(0, rows);
    return;
  }
  std::vector<std::jthread> workers;
  const int step = (rows + threads - 1) / threads;
  for (int first = step; first < rows; first += step) {
    workers.emplace_back([&body, first, end = std::min(rows, first + step)] { body(first, end); });
  }
  body(0, std::min(rows, step));
}

}  // namespace wf
