#include "app/window_schemes.h"

#include <QMdiArea>
#include <algorithm>

#include "app/command_table.h"
#include "app/local_path.h"
#include "app/tool_window.h"
#include "app/user_dialogs.h"
#include "base/file_io.h"
#include "base/user_folders.h"

namespace wf::app {

namespace fs = std::filesystem;

namespace {

// Where each window stands in a layout scheme: its rectangle slot (-1: none), its hidden flag, and
// for the four dialogs that collapse, the size they collapse to (a height of 0: none).
struct SchemeWindow {
  int command, slot, hiddenFlag;
  int collapsedWidth;  // 0: the width of its rectangle
  int collapsedHeight;
};
constexpr SchemeWindow kSchemeWindows[] = {
    {command::kWindow3d, 4, 0, 0, 0},           {command::kWindowObjects, 5, 1, 0, 100},
    {command::kWindowModifiers, 7, 2, 86, 237}, {command::kWindowTextureEditor, 1, 4, 0, 75},
    {command::kWindowTextureView, 0, 5, 0, 0},  {command::kWindowMaterialEditor, 6, 6, 0, 50},
    {command::kWindowTracker, 11, 8, 0, 0},     {command::kWindowSampleGenerator, 9, 9, 0, 0},
};

QRect toRect(const LayoutScheme::Rectangle& r) {
  return QRect(QPoint(r.left, r.top), QPoint(r.right - 1, r.bottom - 1));
}

}  // namespace

WindowSchemes::WindowSchemes(QMdiArea& area, const QMap<int, ToolWindow*>& windows,
                             UserDialogs& dialogs, fs::path configFolder)
    : area_(area), windows_(windows), dialogs_(dialogs), configFolder_(std::move(configFolder)) {}

void WindowSchemes::load(int index) {
  index_ = index;
  const fs::path file = configFolder_ / schemeFileName(index_);
  const QRect area = area_.viewport()->rect();
  if (!fs::exists(file)) {
    // A scheme the user never saved is the program's own for this work area.
    layout_ = defaultLayoutScheme(index_, area.width(), area.height());
  } else {
    const FileContents bytes = readWholeFile(file);
    Outcome<LayoutScheme> read =
        bytes.ok ? readLayoutScheme(bytes.bytes) : Outcome<LayoutScheme>{Result(bytes), {}};
    if (!read.ok) {
      dialogs_.warn(QStringLiteral("Load scheme"),
                    QStringLiteral("%1 is not used:\n%2")
                        .arg(displayName(file), QString::fromStdString(read.message)));
      return;
    }
    layout_ = read.value;
  }
  // Rectangles from another screen or a damaged file are brought inside the work area; an
  // empty one (a scheme saved before the window had a slot) leaves the window where it is.
  for (const SchemeWindow& w : kSchemeWindows) {
    ToolWindow* window = windows_.value(w.command);
    if (toRect(layout_.rectangles[w.slot]).isValid()) {
      QRect r = toRect(layout_.rectangles[w.slot]).normalized();
      r.setSize(r.size().boundedTo(area.size()).expandedTo(window->minimumSizeHint()));
      r.moveLeft(std::clamp(r.left(), 0, std::max(0, area.width() - r.width())));
      r.moveTop(std::clamp(r.top(), 0, std::max(0, area.height() - r.height())));
      window->setGeometry(r);
    }
    window->setVisible(layout_.hidden[w.hiddenFlag] == 0);
  }
  applyFocus(nullptr);
}

void WindowSchemes::save() {
  for (const SchemeWindow& w : kSchemeWindows) {
    // Collapsed dialogs are measured at their full size.
    const QRect r = windows_.value(w.command)->geometry();
    const QRect full = toRect(layout_.rectangles[w.slot]);
    const bool collapsed = w.collapsedHeight > 0 && r.height() == w.collapsedHeight &&
                           (w.collapsedWidth == 0 || r.width() == w.collapsedWidth);
    const QSize size = collapsed && full.isValid() ? full.size() : r.size();
    layout_.rectangles[w.slot] = {r.left(), r.top(), r.left() + size.width(),
                                  r.top() + size.height()};
    layout_.hidden[w.hiddenFlag] = windows_.value(w.command)->isVisible() ? 0 : 1;
  }
  const Result folder = createPrivateFolder(configFolder_);
  const fs::path file = configFolder_ / schemeFileName(index_);
  const Result written = folder.ok ? writeFileAtomically(file, writeLayoutScheme(layout_)) : folder;
  if (!written.ok) {
    dialogs_.warn(QStringLiteral("Save scheme"),
                  QStringLiteral("%1 was not saved:\n%2")
                      .arg(displayName(file), QString::fromStdString(written.message)));
  }
}

void WindowSchemes::applyFocus(ToolWindow* focused) {
  // In zoomed mode the collapsible dialogs shrink to a strip unless pinned or focused.
  for (const SchemeWindow& w : kSchemeWindows) {
    if (w.collapsedHeight == 0) continue;
    const QRect full = toRect(layout_.rectangles[w.slot]);
    if (!full.isValid()) continue;  // no scheme loaded yet: sizes stay as they are
    ToolWindow* window = windows_.value(w.command);
    const bool open =
        layout_.openedWindows != 0 || layout_.pinned[w.slot] != 0 || window == focused;
    const int width = w.collapsedWidth > 0 ? w.collapsedWidth : full.width();
    window->resize(open ? full.size() : QSize(width, w.collapsedHeight));
  }
}

void WindowSchemes::togglePin(int windowCommand) {
  for (const SchemeWindow& w : kSchemeWindows) {
    if (w.command != windowCommand || w.collapsedHeight == 0) continue;
    layout_.pinned[w.slot] ^= 1;
    ToolWindow* window = windows_.value(w.command);
    area_.setActiveSubWindow(window);
    applyFocus(window);
  }
}

void WindowSchemes::setOpenedWindows(bool opened) {
  layout_.openedWindows = opened ? 1 : 0;
  if (opened) applyFocus(nullptr);
}

}  // namespace wf::app
