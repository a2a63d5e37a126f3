/*
 * Checks reading a number at a position in a text, and finding the line a position lies on. Both
 * run through tables of inputs with their expected results.
 */
#include "base/text_scan.h"

#include <gtest/gtest.h>

namespace wf {
namespace {

TEST(ScanNumber, ReadsDecimalTextLikeTheCRuntime) {
  struct Case {
    std::string_view text;
    std::size_t position;
    int32_t value;
    bool overflow;
  };
  // Blanks and a sign may come first, no digits give 0, and too large values stop at the nearest
  // int32_t limit with overflow set. A position past the end also gives 0.
  const Case cases[] = {
      {"123;", 0, 123, false},
      {"  \t-45)", 0, -45, false},
      {"+7", 0, 7, false},
      {"abc", 0, 0, false},
      {"-", 0, 0, false},
      {"x=19,", 2, 19, false},
      {"2147483647", 0, 2147483647, false},
      {"-2147483648", 0, -2147483647 - 1, false},
      {"2147483648", 0, 2147483647, true},
      {"-99999999999999999999", 0, -2147483647 - 1, true},
      {"12", 5, 0, false},
  };
  for (const Case& c : cases) {
    const ScannedNumber n = scanNumber(c.text, c.position);
    EXPECT_EQ(n.value, c.value) << c.text;
    EXPECT_EQ(n.overflow, c.overflow) << c.text;
  }
}

TEST(TextLines, CountsLineFeedsBeforeThePositionInAnyOrder) {
  TextLines lines("a\nb\nc");
  // Forward, backward, past the end and back to the start: the counter moves both ways.
  const std::pair<std::size_t, int> asked[] = {{0, 1}, {2, 2}, {4, 3}, {99, 3},
                                               {1, 1}, {3, 2}, {0, 1}};
  for (const auto& [position, line] : asked) EXPECT_EQ(lines.lineOf(position), line) << position;
}

}  // namespace
}  // namespace wf
