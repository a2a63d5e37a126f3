/*
 * Shrinks frames by a whole factor and writes them side by side into one shared pixel row buffer,
 * so frames may be placed in any order.
 */
#include "cli/frame_strip.h"

namespace wf::cli {

// The divisions round down: width 320 with shrink 3 gives 106 columns, and the last 2 source
// columns are ignored.
FrameStrip::FrameStrip(int count, int width, int height, int shrink)
    : count_(count),
      frameWidth_(width),
      shrink_(shrink),
      cellWidth_(width / shrink),
      cellHeight_(height / shrink),
      pixels_(static_cast<std::size_t>(count) * cellWidth_ * cellHeight_) {}

void FrameStrip::place(int index, const std::vector<uint32_t>& frame) {
  const int area = shrink_ * shrink_;
  for (int y = 0; y < cellHeight_; ++y) {
    for (int x = 0; x < cellWidth_; ++x) {
      uint32_t sums[4] = {};
      for (int dy = 0; dy < shrink_; ++dy) {
        const uint32_t* row =
            frame.data() + static_cast<std::size_t>(y * shrink_ + dy) * frameWidth_;
        for (int dx = 0; dx < shrink_; ++dx) {
          const uint32_t pixel = row[x * shrink_ + dx];
          for (int c = 0; c < 4; ++c) sums[c] += pixel >> (8 * c) & 0xFF;
        }
      }
      uint32_t average = 0;
      // Adding half the area rounds to nearest: a sum of 10 over 4 pixels gives (10 + 2) / 4 = 3.
      for (int c = 0; c < 4; ++c) average |= (sums[c] + area / 2) / area << (8 * c);
      pixels_[static_cast<std::size_t>(y) * width() + index * cellWidth_ + x] = average;
    }
  }
}

}  // namespace wf::cli
