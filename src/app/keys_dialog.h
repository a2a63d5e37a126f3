#pragma once
// Help → "Keys and mouse": every key and mouse action of the 3D view and the texture view, as the
// manual lists them, in a window of the program's own that can stay open beside the work.

#include <QDialog>
#include <QString>

namespace wf::app {

// The parts of the manual marked "<!-- keys begin -->" ... "<!-- keys end -->", in order; empty
// when there are none.
QString keysAndMouseHtml(const QString& manual);

class KeysDialog : public QDialog {
  Q_OBJECT

 public:
  KeysDialog(const QString& html, QWidget* parent);
};

}  // namespace wf::app
