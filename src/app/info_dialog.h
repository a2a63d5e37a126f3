#pragma once
// Windows of text the program shows beside the work, which can stay open: Help → "Keys and mouse"
// (every key and mouse action of the 3D view and the texture view, as the manual lists them) and
// View → "Intro size…" (where the intro's bytes go).

#include <QDialog>
#include <QString>

class QTextBrowser;

namespace wf::app {

// The parts of the manual marked "<!-- keys begin -->" ... "<!-- keys end -->", in order; empty
// when there are none.
QString keysAndMouseHtml(const QString& manual);

class InfoDialog : public QDialog {
  Q_OBJECT

 public:
  InfoDialog(const QString& title, const QString& name, QWidget* parent);
  void setHtml(const QString& html);
  // Text shown as it is, in a fixed-width font (tables of figures).
  void setPlainText(const QString& text);

 private:
  QTextBrowser* text_;
};

}  // namespace wf::app
