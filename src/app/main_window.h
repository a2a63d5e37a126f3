#pragma once
// The main window: the menu bar of every command, the work area holding the 3D view and the tool
// windows, the recent packs, and the questions before work is lost. Commands change the workspace
// only through the document.

#include <QMainWindow>
#include <QMap>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "app/editor_state.h"
#include "app/user_dialogs.h"

class QAction;
class QMdiArea;
class QMenu;

namespace wf {
class Device;
namespace audio {
struct SoundSystem;
}
}  // namespace wf

namespace wf::app {

class Document;
class DocumentCommands;
class InfoDialog;
class IntroSizeLabel;
class ToolWindow;
class ModifiersWindow;
class TextureEditor;
class View3d;
class WindowSchemes;

class MainWindow : public QMainWindow {
  Q_OBJECT

 public:
  // The recent pack list lives in `configFolder`.
  MainWindow(Document& document, Device& device, audio::SoundSystem& sound, UserDialogs& dialogs,
             std::filesystem::path configFolder);
  ~MainWindow() override;

  // Runs the command with this id as its menu item does.
  void runCommand(int id);
  QAction* action(int id) const { return actions_.value(id); }
  View3d& view3d() { return *view3d_; }

 protected:
  void closeEvent(QCloseEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  bool event(QEvent* event) override;
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void runCommandUnguarded(int id);
  void buildMenus();
  void buildWindows();
  // A menu item for command `id`, at the menu's end or before `before`.
  QAction* addCommand(QMenu* menu, int id, const QString& text, QAction* before = nullptr);
  // Takes the menu items of a list that is rebuilt (scenes, recent packs) out of the table.
  void removeCommands(QList<QAction*>& commands);
  void refreshScenesMenu();
  void refreshRecentMenu();
  void refreshTitle();
  void refreshEditActions();

  void clearScene();
  void openHelp();
  void showKeysAndMouse();

 public:
  // The commands on the workspace's files (tests drive them as the menus do).
  DocumentCommands& documentCommands() { return *commands_; }

 private:
  void showIntroSize();
  // A message in the main window's status bar for a few seconds.
  void say(const QString& message);
  // Lays out scheme `index` and gives the keyboard to the main window.
  void loadScheme(int index);
  // With texture and material autofocus: the selected object's material and texture are edited.
  void followSelectedObject();
  void refreshLayoutChecks();

  Document& document_;
  Device& device_;
  audio::SoundSystem& sound_;
  UserDialogs& dialogs_;
  std::filesystem::path configFolder_;
  std::unique_ptr<DocumentCommands> commands_;
  QMdiArea* area_ = nullptr;
  View3d* view3d_ = nullptr;
  TextureEditor* textureEditor_ = nullptr;
  ModifiersWindow* modifiersWindow_ = nullptr;
  QMenu* objectsMenu_ = nullptr;
  InfoDialog* keysDialog_ = nullptr;  // made when first asked for
  InfoDialog* sizeDialog_ = nullptr;
  InfoDialog* manualDialog_ = nullptr;  // the manual, where no browser can show it
  IntroSizeLabel* introSize_ = nullptr;
  QString lastIntro_;  // the intro "Run intro" starts
  QMap<int, QAction*> actions_;
  QMap<int, ToolWindow*> windows_;  // by their Windows menu command
  QMenu* fileMenu_ = nullptr;
  QMenu* scenesMenu_ = nullptr;
  QList<QAction*> sceneActions_, recentActions_;
  QAction* recentSeparator_ = nullptr;
  std::unique_ptr<WindowSchemes> schemes_;
  bool laidOut_ = false;  // scheme 1 was laid out at the first show
  EditorState state_;
};

}  // namespace wf::app
