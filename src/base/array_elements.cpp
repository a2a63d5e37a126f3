// In a file of its own: an intro's build defines the reports in its place.
#include "base/array_elements.h"

#include <string>

namespace wf {

namespace {

void report(Diagnostics& out, std::size_t at, std::string message) {
  out.push_back({Diagnostic::Severity::kProblem, static_cast<int>(at), std::move(message)});
}

}  // namespace

const ArrayReports kArrayReports = {
    [](Diagnostics& out, std::size_t at, const char* array) {
      report(out, at, std::string(array) + " ends early; missing values read as 0");
    },
    [](Diagnostics& out, std::size_t at, const char* what, int32_t count, int capacity) {
      report(out, at,
             std::string(what) + " " + std::to_string(count) + " does not fit: there is room for " +
                 std::to_string(capacity) + "; the rest is dropped");
    }};

}  // namespace wf
