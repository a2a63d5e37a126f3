/*
 * Cuts the marked passages out of the manual's HTML, joins them in their order, and shows HTML it
 * is given in a scrolling text dialog.
 */
#include "app/keys_dialog.h"

#include <QTextBrowser>
#include <QVBoxLayout>

namespace wf::app {

QString keysAndMouseHtml(const QString& manual) {
  static const QString kBegin = QStringLiteral("<!-- keys begin -->");
  static const QString kEnd = QStringLiteral("<!-- keys end -->");
  QString parts;
  for (qsizetype at = manual.indexOf(kBegin); at >= 0; at = manual.indexOf(kBegin, at)) {
    const qsizetype start = at + kBegin.size();
    const qsizetype end = manual.indexOf(kEnd, start);
    // A begin mark without its end stops the search: passages already found are kept, the open one
    // is dropped.
    if (end < 0) break;
    parts += manual.mid(start, end - start);
    at = end + kEnd.size();
  }
  return parts;
}

KeysDialog::KeysDialog(const QString& html, QWidget* parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("Keys and mouse"));
  setObjectName(QStringLiteral("keysAndMouse"));
  auto* text = new QTextBrowser;
  text->setHtml(html);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(text);
  resize(620, 720);
}

}  // namespace wf::app
