#pragma once
// The layout schemes of the work area: five arrangements of the tool windows (places, sizes,
// shown or hidden, collapsed or pinned open), each saved in a file of the user's configuration or,
// where the user saved none, the program's own fitted to the work area.

#include <QMap>
#include <filesystem>

#include "workspace/layout_scheme.h"

class QMdiArea;

namespace wf::app {

class ToolWindow;
class UserDialogs;

class WindowSchemes {
 public:
  // `windows` by their Windows menu command; the schemes' files live in `configFolder`.
  WindowSchemes(QMdiArea& area, const QMap<int, ToolWindow*>& windows, UserDialogs& dialogs,
                std::filesystem::path configFolder);

  int current() const { return index_; }
  // Lays out scheme `index` (0 to 4), or the current one again; a damaged file is reported and
  // changes nothing.
  void load(int index);
  void loadNext() { load((index_ + 1) % kSchemeCount); }
  // Writes the windows as they stand into the current scheme's file.
  void save();

  // The dialogs that collapse open up while they have the focus (or always, in "opened" mode, or
  // while pinned); `focused` may be none.
  void applyFocus(ToolWindow* focused);
  // A collapsible dialog's minimize button pins it open, or unpins it.
  void togglePin(int windowCommand);

  bool openedWindows() const { return layout_.openedWindows != 0; }
  void setOpenedWindows(bool opened);
  bool autofocus() const { return layout_.autofocusOff == 0; }
  void setAutofocus(bool on) { layout_.autofocusOff = on ? 0 : 1; }

 private:
  QMdiArea& area_;
  const QMap<int, ToolWindow*>& windows_;
  UserDialogs& dialogs_;
  std::filesystem::path configFolder_;
  LayoutScheme layout_;
  int index_ = 0;
};

}  // namespace wf::app
