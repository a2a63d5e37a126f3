#pragma once
// Numbers read one after the other from an array compiled into a program (the intro's header):
// past the end it reads 0 and reports that once; the "line" of a report is the element's index.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>

#include "base/diagnostic.h"

namespace wf {

// What a reader says of an array that ends early and of a count that does not fit. The program's
// (array_elements.cpp) words them; an intro's tables leave them empty: its arrays are compiled
// from the header they are read back as, and nothing would read the report.
struct ArrayReports {
  void (*endsEarly)(Diagnostics& out, std::size_t at, const char* array);
  void (*doesNotFit)(Diagnostics& out, std::size_t at, const char* what, int32_t count,
                     int capacity);
};
extern const ArrayReports kArrayReports;

template <class T>
class ArrayElements {
 public:
  ArrayElements(std::span<const T> values, const char* name, Diagnostics& diagnostics)
      : values_(values), name_(name), diagnostics_(diagnostics) {}

  int32_t next() {
    if (at_ < values_.size()) return values_[at_++];
    if (!reportedEnd_) {
      reportedEnd_ = true;
      if (kArrayReports.endsEarly) kArrayReports.endsEarly(diagnostics_, at_, name_);
    }
    return 0;
  }
  // A count as stored: 0 to 255; one outside that or above `capacity` is reported (the caller
  // reads the values beyond the capacity and drops them).
  int count(int capacity, const char* what) {
    const int32_t n = next();
    const int stored = std::clamp<int32_t>(n, 0, 255);
    if ((n != stored || stored > capacity) && kArrayReports.doesNotFit) {
      kArrayReports.doesNotFit(diagnostics_, at_, what, n, capacity);
    }
    return stored;
  }

 private:
  std::span<const T> values_;
  std::size_t at_ = 0;
  const char* name_;
  Diagnostics& diagnostics_;
  bool reportedEnd_ = false;
};

}  // namespace wf
