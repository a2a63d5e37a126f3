// Layout scheme files: 224 bytes, little-endian, read back exactly; anything else refused.

#include "workspace/layout_scheme.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace wf {
namespace {

// One field of each kind is set so its place can be checked: a rectangle takes 16 bytes, so slot 4
// starts at 4 * 16 = 64. Pinned flags start at 192, hidden flags at 204, and the two single
// settings at 216 and 220.
TEST(LayoutScheme, WritesTheFileLayoutAndReadsItBack) {
  LayoutScheme scheme;
  scheme.rectangles[4] = {265, 0, 905, -480};
  scheme.pinned[5] = 1;
  scheme.hidden[9] = 1;
  scheme.autofocusOff = 1;
  scheme.openedWindows = 1;
  const std::string bytes = writeLayoutScheme(scheme);
  ASSERT_EQ(bytes.size(), kSchemeBytes);
  // 265 is 0x109, so the low byte 9 comes first and 1 follows. The cast matters where char is
  // signed: 0xFF would otherwise compare as -1.
  EXPECT_EQ(static_cast<uint8_t>(bytes[64]), 265 & 0xFF) << "slot 4 starts at byte 64";
  EXPECT_EQ(static_cast<uint8_t>(bytes[65]), 265 >> 8);
  EXPECT_EQ(static_cast<uint8_t>(bytes[79]), 0xFF) << "-480 in two's complement";
  EXPECT_EQ(bytes[192 + 5], 1);
  EXPECT_EQ(bytes[204 + 9], 1);
  EXPECT_EQ(bytes[216], 1);
  EXPECT_EQ(bytes[220], 1);
  const Outcome<LayoutScheme> read = readLayoutScheme(bytes);
  ASSERT_TRUE(read.ok);
  EXPECT_EQ(read.value, scheme);
  EXPECT_EQ(schemeFileName(0), "winpos1.wwp");
  EXPECT_EQ(schemeFileName(4), "winpos5.wwp");
}

TEST(LayoutScheme, ShortAndLongFilesAreRefused) {
  const std::string bytes = writeLayoutScheme({});
  // Sizes 100, 225 and 0: cut short, one byte too long, and empty.
  for (const std::string& damaged : {bytes.substr(0, 100), bytes + "x", std::string()}) {
    const Outcome<LayoutScheme> read = readLayoutScheme(damaged);
    EXPECT_FALSE(read.ok) << damaged.size();
    EXPECT_NE(read.message.find("224"), std::string::npos);
  }
}

TEST(LayoutScheme, DefaultSchemesTileTheAreaWithoutOverlapOnEveryScreen) {
  // Work areas of screens from 1280 x 800 to 3840 x 2160, the menu bar and frame taken off.
  const int slots[] = {0, 1, 4, 5, 6, 7, 9, 11};
  // Pairs with `slots` by position, since hidden flags are numbered differently from rectangles:
  // slot 0 is hidden by flag 5, slot 4 by flag 0.
  const int hiddenFlags[] = {5, 4, 0, 1, 6, 2, 9, 8};
  for (const auto& [w, h] : {std::pair{1280, 720}, std::pair{1920, 1010}, std::pair{3840, 2090}}) {
    for (int index = 0; index < kSchemeCount; ++index) {
      const LayoutScheme s = defaultLayoutScheme(index, w, h);
      std::vector<LayoutScheme::Rectangle> shown;
      for (int i = 0; i < 8; ++i) {
        const LayoutScheme::Rectangle& r = s.rectangles[slots[i]];
        // A hidden window's rectangle is neither checked nor collected, so it may overlap the
        // shown ones.
        if (s.hidden[hiddenFlags[i]] != 0) continue;
        EXPECT_TRUE(r.left >= 0 && r.top >= 0 && r.right <= w && r.bottom <= h)
            << "scheme " << index << " slot " << slots[i];
        EXPECT_GE(r.right - r.left, w / 6) << "scheme " << index << " slot " << slots[i];
        EXPECT_GE(r.bottom - r.top, h / 4) << "scheme " << index << " slot " << slots[i];
        for (const LayoutScheme::Rectangle& o : shown) {
          // Right and bottom are exclusive, so windows that share an edge count as apart.
          const bool apart =
              r.right <= o.left || o.right <= r.left || r.bottom <= o.top || o.bottom <= r.top;
          EXPECT_TRUE(apart) << "scheme " << index << " slot " << slots[i] << " at " << w;
        }
        shown.push_back(r);
      }
      EXPECT_GE(shown.size(), 3u);
      if (index == 0) {
        EXPECT_EQ(shown.size(), 8u) << "the first scheme shows every window";
      }
      EXPECT_EQ(s.openedWindows, 1);
    }
  }
}

}  // namespace
}  // namespace wf
