#pragma once
// A row of small pictures taken from a sequence of frames, for showing a demo at a glance: each
// frame shrunk by averaging square blocks of pixels and placed right of the one before.

#include <cstdint>
#include <vector>

namespace wf::cli {

class FrameStrip {
 public:
  // `count` pictures of (width / shrink) x (height / shrink) pixels each.
  FrameStrip(int count, int width, int height, int shrink);

  // Puts `frame` (width x height pixels, 32 bits each) into place `index` (0 to count - 1).
  void place(int index, const std::vector<uint32_t>& frame);

  int width() const { return count_ * cellWidth_; }
  int height() const { return cellHeight_; }
  const std::vector<uint32_t>& pixels() const { return pixels_; }

 private:
  int count_, frameWidth_, shrink_, cellWidth_, cellHeight_;
  std::vector<uint32_t> pixels_;
};

}  // namespace wf::cli
