/*
 * Splits an output pattern once into the text before and after the frame number, then builds each
 * name by joining them around the padded number. A bad pattern is refused in the constructor,
 * before a name can be asked for.
 */
#include "cli/frame_pattern.h"

#include "cli/arguments.h"

namespace wf::cli {

FramePattern::FramePattern(const std::string& pattern) {
  std::string literal;
  for (std::size_t k = 0; k < pattern.size(); ++k) {
    if (pattern[k] != '%') {
      literal += pattern[k];
      continue;
    }
    if (k + 1 < pattern.size() && pattern[k + 1] == '%') {
      literal += '%';
      ++k;
      continue;
    }
    std::size_t end = k + 1;
    int width = 0;
    if (end < pattern.size() && pattern[end] == '0') {
      ++end;
      // Takes at most two width digits: "%04d" gives 4, while in "%0123d" the loop stops at the 3,
      // which is not a 'd', and the pattern is refused.
      while (end < pattern.size() && end - k < 4 && pattern[end] >= '0' && pattern[end] <= '9') {
        width = width * 10 + (pattern[end++] - '0');
      }
    }
    if (end >= pattern.size() || pattern[end] != 'd' || found_) {
      throw UsageError("-o " + pattern +
                       ": a sequence wants exactly one %d or %0Nd for the frame number (and %% "
                       "for a percent sign), for example out%04d.png");
    }
    found_ = true;
    width_ = width;
    prefix_ = std::move(literal);
    literal.clear();
    k = end;
  }
  if (!found_) {
    throw UsageError("a sequence needs -o with %04d in the name, for example out%04d.png");
  }
  suffix_ = std::move(literal);
}

std::string FramePattern::name(int frame) const {
  std::string number = std::to_string(frame);
  // Pads but never cuts: with width 4, 7 becomes "0007" and 12345 stays whole.
  if (static_cast<int>(number.size()) < width_) number.insert(0, width_ - number.size(), '0');
  return prefix_ + number + suffix_;
}

}  // namespace wf::cli
