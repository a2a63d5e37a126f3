/*
 * Turns a reader's diagnostics into message box text, one line each, and cuts long reports short.
 */
#include "app/report_text.h"

#include <QStringList>

namespace wf::app {

namespace {
constexpr int kShownProblems = 12;
}

QString reportText(const OpenReport& report) {
  QStringList lines;
  for (const Diagnostic& d : report.diagnostics) {
    // With 15 diagnostics, 12 are listed and the last line counts 3 more.
    if (lines.size() == kShownProblems) {
      lines << QStringLiteral("\u2026 and %1 more").arg(report.diagnostics.size() - kShownProblems);
      break;
    }
    const QString where = d.line > 0 ? QStringLiteral("line %1: ").arg(d.line) : QString();
    lines << where + QString::fromStdString(d.message);
  }
  return lines.join('\n');
}

}  // namespace wf::app
