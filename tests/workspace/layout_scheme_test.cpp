// Layout scheme files: 224 bytes, little-endian, read back exactly; anything else refused.

#include "workspace/layout_scheme.h"

#include <gtest/gtest.h>

namespace wf {
namespace {

TEST(LayoutScheme, WritesTheFileLayoutAndReadsItBack) {
  LayoutScheme scheme;
  scheme.rectangles[4] = {265, 0, 905, -480};
  scheme.pinned[5] = 1;
  scheme.hidden[9] = 1;
  scheme.autofocusOff = 1;
  scheme.openedWindows = 1;
  const std::string bytes = writeLayoutScheme(scheme);
  ASSERT_EQ(bytes.size(), kSchemeBytes);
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
  for (const std::string& damaged : {bytes.substr(0, 100), bytes + "x", std::string()}) {
    const Outcome<LayoutScheme> read = readLayoutScheme(damaged);
    EXPECT_FALSE(read.ok) << damaged.size();
    EXPECT_NE(read.message.find("224"), std::string::npos);
  }
}

}  // namespace
}  // namespace wf
