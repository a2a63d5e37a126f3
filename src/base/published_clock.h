#pragma once
// Where music stands, written by the audio thread a block at a time and read by the frames: one
// record, so a reader never takes the position of one block with the time of another (the clock
// would jump a block ahead and back). A sequence count, odd while a record is written, tells a
// reader to read again.
//
// Between blocks the position moves on with the time since the block was handed over, so frames
// get an even clock whatever the block's length; what a block holds starts to be heard `latency`
// seconds after it is handed over (the device's own buffer).

#include <algorithm>
#include <atomic>
#include <cstdint>

namespace wf {

class PublishedClock {
 public:
  struct Record {
    double endSeconds = 0;    // the music's position at the end of the block handed over
    double blockSeconds = 0;  // the block's length
    int64_t handedOverNs = 0;
  };

  // From one thread at a time.
  void publish(const Record& r) {
    const uint32_t s = sequence_.load(std::memory_order_relaxed);
    sequence_.store(s + 1, std::memory_order_relaxed);
    std::atomic_thread_fence(std::memory_order_release);
    endSeconds_.store(r.endSeconds, std::memory_order_relaxed);
    blockSeconds_.store(r.blockSeconds, std::memory_order_relaxed);
    handedOverNs_.store(r.handedOverNs, std::memory_order_relaxed);
    sequence_.store(s + 2, std::memory_order_release);
  }

  Record read() const {
    for (;;) {
      const uint32_t before = sequence_.load(std::memory_order_acquire);
      const Record r{endSeconds_.load(std::memory_order_relaxed),
                     blockSeconds_.load(std::memory_order_relaxed),
                     handedOverNs_.load(std::memory_order_relaxed)};
      std::atomic_thread_fence(std::memory_order_acquire);
      if ((before & 1) == 0 && sequence_.load(std::memory_order_relaxed) == before) return r;
    }
  }

  // The position heard at `nowNs`: the block's start plus the time since it was handed over, up
  // to the block's end, less the latency (the sound still queued before the block).
  double heardSeconds(int64_t nowNs, double latency = 0) const {
    const Record r = read();
    const double elapsed = static_cast<double>(nowNs - r.handedOverNs) * 1e-9;
    return std::max(
        0.0, r.endSeconds - r.blockSeconds + std::clamp(elapsed, 0.0, r.blockSeconds) - latency);
  }

 private:
  std::atomic<uint32_t> sequence_{0};
  std::atomic<double> endSeconds_{0}, blockSeconds_{0};
  std::atomic<int64_t> handedOverNs_{0};
};

}  // namespace wf
