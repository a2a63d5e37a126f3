/*
 * Builds the stderr messages shared by the commands. Text is escaped first and the line break
 * added after, so a break inside a file name cannot be confused with the end of a message.
 */
#include "cli/messages.h"

#include <cstdio>

#include "base/printable.h"
#include "cli/arguments.h"

namespace wf::cli {

void printLine(std::string_view line) {
  const std::string text = printable(line) + "\n";
  std::fwrite(text.data(), 1, text.size(), stderr);
}

void warn(const std::string& file, std::string_view message) {
  printLine(file + ": warning: " + std::string(message));
}

// Returns the status so that a caller can report and leave in one statement.
int reportFailure(const std::string& file, const std::string& message) {
  printLine("wobbleforge-cli: " + file + ": " + message);
  return kExitFailure;
}

std::string formatDiagnostics(const std::string& file, const Diagnostics& diagnostics) {
  std::string text;
  auto line = [&](const std::string& content) { text += printable(content) + "\n"; };
  const int count = static_cast<int>(diagnostics.size());
  // With 25 diagnostics, 20 are listed and the closing line counts the other 5.
  for (int k = 0; k < count && k < kShownDiagnostics; ++k) {
    const Diagnostic& d = diagnostics[k];
    const char* kind = d.severity == Diagnostic::Severity::kProblem ? "error" : "warning";
    const std::string where = d.line > 0 ? file + ":" + std::to_string(d.line) : file;
    line(where + ": " + kind + ": " + d.message);
  }
  if (count > kShownDiagnostics) {
    line(file + ": " + std::to_string(count - kShownDiagnostics) + " more messages not shown");
  }
  return text;
}

bool reportDiagnostics(const std::string& file, const Diagnostics& diagnostics) {
  const std::string text = formatDiagnostics(file, diagnostics);
  std::fwrite(text.data(), 1, text.size(), stderr);
  // Looks at the whole list, so a problem beyond the lines shown still makes the result true.
  return hasProblem(diagnostics);
}

}  // namespace wf::cli
