#pragma once
// A frame sequence's file names: the -o pattern with one %d or %0Nd for the frame number, and %%
// for a percent sign. The pattern is never handed to a printf-style function, so nothing else in
// it can be read as a conversion.

#include <string>

namespace wf::cli {

class FramePattern {
 public:
  // Throws UsageError for a pattern without exactly one frame number or with anything else after
  // a "%".
  explicit FramePattern(const std::string& pattern);
  std::string name(int frame) const;

 private:
  std::string prefix_, suffix_;
  int width_ = 0;
  bool found_ = false;
};

}  // namespace wf::cli
