#pragma once
// What the CLI tells the user on stderr. Every line goes through printable(): names and texts
// from files reach the terminal escaped. A damaged file is summed up in a few lines, not thousands.

#include <string>
#include <string_view>

#include "base/diagnostic.h"

namespace wf::cli {

// Diagnostics shown per file; the rest are counted in one closing line.
inline constexpr int kShownDiagnostics = 20;

// One line on stderr, escaped.
void printLine(std::string_view line);
// "FILE: warning: message".
void warn(const std::string& file, std::string_view message);
// "wobbleforge-cli: FILE: message"; returns the failure exit status.
int reportFailure(const std::string& file, const std::string& message);
// The lines reportDiagnostics prints: at most kShownDiagnostics + 1, each escaped.
std::string formatDiagnostics(const std::string& file, const Diagnostics& diagnostics);
// The first kShownDiagnostics as "FILE:LINE: error|warning: message" (no LINE for line 0) and a
// count of the rest;
// true when one of them is a problem.
bool reportDiagnostics(const std::string& file, const Diagnostics& diagnostics);

}  // namespace wf::cli
