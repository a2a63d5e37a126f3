#pragma once
// What readers of stored text report back. Core code shows nothing itself: the editor turns a
// diagnostic into a message box, the CLI into a line on stderr.

#include <cstddef>
#include <string>
#include <vector>

namespace wf {

struct Diagnostic {
  enum class Severity {
    kWarning,  // reading went on past it ("unknown command")
    kProblem,  // the input is damaged; what could be read was kept
  };
  Severity severity;
  int line;  // 1-based line of the text it concerns; 0 when it concerns no line
  std::string message;
};

using Diagnostics = std::vector<Diagnostic>;

// What a reader of one item inside a larger text reports: its diagnostics, and where it stopped
// (behind the item, or the end of the text), so the caller reads on from there.
struct ReadResult {
  Diagnostics diagnostics;
  std::size_t end = 0;
};

inline bool hasProblem(const Diagnostics& diagnostics) {
  for (const Diagnostic& d : diagnostics) {
    if (d.severity == Diagnostic::Severity::kProblem) return true;
  }
  return false;
}

}  // namespace wf
