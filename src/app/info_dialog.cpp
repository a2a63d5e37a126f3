/*
 * Cuts the marked passages out of the manual's HTML and shows text in a dialog that is built
 * empty, then filled as HTML or as plain text.
 */
#include "app/info_dialog.h"

#include <QFontDatabase>

#include <QTextBrowser>
#include <QVBoxLayout>

namespace wf::app {

QString keysAndMouseHtml(const QString& manual) {
  static const QString kBegin = QStringLiteral("<!-- keys begin -->");
  static const QString kEnd = QStringLiteral("<!-- keys end -->");
  QString parts;
  // Each round resumes after the end marker just used. A begin marker with no end marker stops the
  // scan: what follows it is dropped, the passages already gathered are kept.
  for (qsizetype at = manual.indexOf(kBegin); at >= 0; at = manual.indexOf(kBegin, at)) {
    const qsizetype start = at + kBegin.size();
    const qsizetype end = manual.indexOf(kEnd, start);
    if (end < 0) break;
    parts += manual.mid(start, end - start);
    at = end + kEnd.size();
  }
  return parts;
}

InfoDialog::InfoDialog(const QString& title, const QString& name, QWidget* parent)
    : QDialog(parent), text_(new QTextBrowser) {
  setWindowTitle(title);
  setObjectName(name);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(text_);
  resize(620, 720);
}

void InfoDialog::setHtml(const QString& html) {
  text_->setHtml(html);
}

void InfoDialog::setPlainText(const QString& text) {
  text_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  text_->setPlainText(text);
}

}  // namespace wf::app
