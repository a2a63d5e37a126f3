#pragma once
// Numbers read one after the other from an array compiled into a program (the intro's header):
// past the end it reads 0 and reports that once; the "line" of a report is the element's index.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "base/diagnostic.h"

namespace wf {

template <class T>
class ArrayElements {
 public:
  ArrayElements(std::span<const T> values, const char* name, Diagnostics& diagnostics)
      : values_(values), name_(name), diagnostics_(diagnostics) {}

  int32_t next() {
    if (at_ < values_.size()) return values_[at_++];
    if (!reportedEnd_) {
      reportedEnd_ = true;
      report(std::string(name_) + " ends early; missing values read as 0");
    }
    return 0;
  }
  // A count as stored: 0 to 255; one outside that or above `capacity` is reported (the caller
  // reads the values beyond the capacity and drops them).
  int count(int capacity, const char* what) {
    const int32_t n = next();
    const int stored = std::clamp<int32_t>(n, 0, 255);
    if (n != stored || stored > capacity) {
      report(std::string(what) + " " + std::to_string(n) + " does not fit: there is room for " +
             std::to_string(capacity) + "; the rest is dropped");
    }
    return stored;
  }

 private:
  void report(std::string message) {
    diagnostics_.push_back(
        {Diagnostic::Severity::kProblem, static_cast<int>(at_), std::move(message)});
  }

  std::span<const T> values_;
  std::size_t at_ = 0;
  const char* name_;
  Diagnostics& diagnostics_;
  bool reportedEnd_ = false;
};

}  // namespace wf
