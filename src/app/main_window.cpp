/*
 * Builds the editor's main window and routes what the author does in it. The command table becomes
 * menus, each triggered action reaches runCommand with its id, and edits go on to the Document,
 * whose signals refresh the title, the scene list and the undo items. The tool windows live in one
 * QMdiArea and are kept by command id, so the same number toggles a window from the menu and finds
 * it in code. Construction has a fixed order: windows, then the document commands and schemes that
 * need them, then the menus that read all three.
 */
#include "app/main_window.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMenuBar>
#include <QMimeData>
#include <QStatusBar>
#include <QTimer>
#include <QUrl>

#include "app/command_table.h"
#include "app/demo_commands.h"
#include "app/document.h"
#include "app/document_commands.h"
#include "app/info_dialog.h"
#include "app/intro_commands.h"
#include "app/intro_size_label.h"
#include "app/local_path.h"
#include "app/material_editor.h"
#include "app/modifiers_window.h"
#include "app/objects_window.h"
#include "app/program_version.h"
#include "app/report_text.h"
#include "app/sample_window.h"
#include "app/texture_editor.h"
#include "app/texture_view.h"
#include "app/tool_window.h"
#include "app/tracker_window.h"
#include "app/undo_keys.h"
#include "app/view_3d.h"
#include "app/view_keys.h"
#include "app/window_schemes.h"
#include "audio/sound_system.h"
#include "base/file_io.h"
#include "geometry/clones.h"
#include "pack/header_export.h"
#include "pack/statistics.h"
#include "workspace/resources.h"

namespace wf::app {

namespace fs = std::filesystem;

namespace {

// The diagnostics of a report as lines for a message box: the first few and a count of the rest.
// A pack dropped from any system: "DEMO.WSC" is a pack too.
bool isPackName(const QString& file) {
  return file.endsWith(QStringLiteral(".wsc"), Qt::CaseInsensitive);
}

}  // namespace

MainWindow::MainWindow(Document& document, Device& device, audio::SoundSystem& sound,
                       UserDialogs& dialogs, fs::path configFolder)
    : document_(document),
      device_(device),
      sound_(sound),
      dialogs_(dialogs),
      configFolder_(std::move(configFolder)) {
  setAcceptDrops(true);
  // Installed on the application, the filter is asked before the receiver of an event in any
  // window, not only for events sent to this one.
  QApplication::instance()->installEventFilter(new UndoKeys(this));
  // The Tracker plays the music with the Sample generator's sounds as they are now.
  if (sound_.music) sound_.music->setModuleBytes(audio::withSoundsOf(document_.workspace()));
  // Must come before the next steps: it creates view3d_, area_ and the entries of windows_, and
  // the first two are dereferenced below.
  buildWindows();
  commands_ = std::make_unique<DocumentCommands>(document_, dialogs_, *view3d_, configFolder_);
  connect(commands_.get(), &DocumentCommands::scenesChanged, this, &MainWindow::refreshScenesMenu);
  connect(commands_.get(), &DocumentCommands::recentChanged, this, &MainWindow::refreshRecentMenu);
  connect(commands_.get(), &DocumentCommands::said, this, &MainWindow::say);
  schemes_ = std::make_unique<WindowSchemes>(*area_, windows_, dialogs_, configFolder_);
  // Needs commands_ and schemes_, since filling the menus reads the recent packs and the layout
  // settings.
  buildMenus();
  connect(&document_, &Document::changed, this, [this](Changes changes) {
    if (changes & kScenesChanged) refreshScenesMenu();
  });
  connect(&document_, &Document::historyChanged, this, &MainWindow::refreshEditActions);
  connect(&document_, &Document::modifiedChanged, this, &MainWindow::refreshTitle);
  connect(&document_, &Document::fileNameChanged, this, &MainWindow::refreshTitle);
  connect(&document_, &Document::problem, this,
          [this](const QString& message) { dialogs_.warn(QStringLiteral("Undo"), message); });
  // Qt reports a null window when no tool window is active any more. Null passes the comparison
  // below, so it is tested again before the scheme is applied.
  connect(area_, &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow* window) {
    // The Tracker and the Sample generator take the focus without changing the layout.
    const bool laysOut = window != windows_.value(command::kWindowTracker) &&
                         window != windows_.value(command::kWindowSampleGenerator);
    if (window && laysOut) schemes_->applyFocus(qobject_cast<ToolWindow*>(window));
  });
  for (auto it = windows_.cbegin(); it != windows_.cend(); ++it) {
    ToolWindow* window = it.value();
    // Windows autofocus: the window under the pointer takes the keyboard; the texture view
    // always does.
    const bool always = it.key() == command::kWindowTextureView;
    // Entering the window that is already active does nothing, so moving the pointer about inside
    // it causes no new activation.
    connect(window, &ToolWindow::pointerEntered, this, [this, window, always] {
      if ((always || schemes_->autofocus()) && area_->activeSubWindow() != window) {
        area_->setActiveSubWindow(window);
      }
    });
    // The key is copied into the lambda because the iterator is gone when the pin is clicked.
    connect(window, &ToolWindow::pinToggled, this,
            [this, command = it.key()] { schemes_->togglePin(command); });
  }
  // The signals connected above only tell of later changes, so the first title and the first state
  // of Undo and Redo are set by hand.
  refreshTitle();
  refreshEditActions();
}

void MainWindow::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  // Show events come again, for instance after the window was hidden. Only the first one lays out
  // the windows, so the author's arrangement is not thrown away later.
  if (laidOut_) return;
  laidOut_ = true;
  // Scheme 1 is laid out once the window stands at its size, since its windows are fitted into
  // the work area; then the 3D view takes the keyboard.
  QTimer::singleShot(0, this, [this] {
    loadScheme(schemes_->current());
    // Has to follow loadScheme, which ends by giving the keyboard to the main window and would
    // take it from the 3D view again.
    area_->setActiveSubWindow(windows_.value(command::kWindow3d));
    view3d_->setFocus();
  });
}

MainWindow::~MainWindow() {
  // The work area reports activations and the tool windows their hiding while the base class takes
  // them down, after this window's own members are gone: nothing here may answer then.
  area_->disconnect(this);
  // The lambdas were connected with this window as their context object, so disconnect(this)
  // breaks them as well as the member slots. as_const keeps the loop from detaching a shared
  // container.
  for (ToolWindow* window : std::as_const(windows_)) window->disconnect(this);
}

// Creates the panels, puts each into its tool window and wires the panels to one another. It runs
// before the menus exist, so nothing here may ask for an action.
void MainWindow::buildWindows() {
  // Messages of the whole program (files saved and opened, what a command waits for), and the
  // intro's size as the author works.
  introSize_ = new IntroSizeLabel(document_, this);
  // A permanent widget stays in view while say() shows its temporary messages.
  statusBar()->addPermanentWidget(introSize_);
  // The main window takes the keyboard itself: F1 to F5 and Tab choose schemes there.
  setFocusPolicy(Qt::StrongFocus);
  area_ = new QMdiArea(this);
  area_->setBackground(palette().dark());
  // A double click on the free work area loads a pack, as on the main window's own background.
  area_->viewport()->installEventFilter(this);
  setCentralWidget(area_);
  // The 3D view and the Objects window are both given state_, where commands such as
  // kSetControlObject leave the mode they start.
  view3d_ = new View3d(document_, device_, state_);
  // One tool window before a scheme arranges it. The places fit together: the texture view is 265
  // wide, so the 3D view starts at x 265; its 656 reach 921, where the Material editor stands, and
  // 300 more give 1221 for the Modifiers. The Sample generator lies over its neighbours. Changing
  // one size means moving the windows beside it.
  struct Window {
    int command;
    QString title;
    QWidget* content;
    QPoint at;
    QSize size;
  };
  // sound_.music can be null when there is no sound, as the constructor's test allows for; the
  // tracker is given the problem's text along with the pointer.
  auto* tracker = new TrackerWindow(document_, dialogs_, sound_.music.get(),
                                    QString::fromStdString(sound_.problem));
  auto* textureEditor = textureEditor_ = new TextureEditor(document_, dialogs_);
  // The view works on the editing object that belongs to the texture editor, so the editor has to
  // be created first.
  auto* textureView = new TextureView(document_, textureEditor->textureEditing());
  auto* objectsWindow = new ObjectsWindow(document_, state_);
  modifiersWindow_ = new ModifiersWindow(document_);
  // The tool windows' contents belong to the windows' own files; here they get their place.
  const Window windows[] = {
      {command::kWindow3d, QStringLiteral("3d view: normal mode"), view3d_, {265, 0}, {656, 520}},
      {command::kWindowTextureView,
       QStringLiteral("Texture view"),
       textureView,
       {0, 0},
       {265, 302}},
      {command::kWindowTextureEditor,
       QStringLiteral("Texture editor"),
       textureEditor,
       {0, 302},
       {265, 420}},
      {command::kWindowMaterialEditor,
       QStringLiteral("Material editor"),
       new MaterialEditor(document_, dialogs_),
       {921, 0},
       {300, 390}},
      {command::kWindowObjects, QStringLiteral("Objects"), objectsWindow, {921, 390}, {300, 470}},
      {command::kWindowModifiers,
       QStringLiteral("Modifiers"),
       modifiersWindow_,
       {1221, 390},
       {230, 470}},
      {command::kWindowTracker,
       QStringLiteral("Tracker (timeline)"),
       tracker,
       {265, 520},
       {420, 330}},
      {command::kWindowSampleGenerator,
       QStringLiteral("Sample generator [BETA!]"),
       new SampleWindow(document_, dialogs_, sound_.preview.get()),
       {685, 160},
       {372, 760}},
  };
  for (const Window& w : windows) {
    const bool view = w.command == command::kWindow3d || w.command == command::kWindowTextureView;
    auto* window = new ToolWindow(w.title, w.content, w.size, !view);
    window->setObjectName(QStringLiteral("window%1").arg(w.command));
    area_->addSubWindow(window);
    window->move(w.at);
    // From here on the window is found by its command id: by the menus for their ticks, by
    // runCommand to show or hide it, and by the code that moves the focus.
    windows_.insert(w.command, window);
  }
  connect(view3d_, &View3d::titleChanged, windows_.value(command::kWindow3d),
          &QWidget::setWindowTitle);
  // The tracker's playback display is driven by the frames the 3D view renders.
  connect(view3d_, &View3d::frameRendered, tracker, &TrackerWindow::showPlayback);
  connect(tracker, &TrackerWindow::titleChanged, windows_.value(command::kWindowTracker),
          &QWidget::setWindowTitle);
  ToolWindow* textureWindow = windows_.value(command::kWindowTextureView);
  connect(textureView, &TextureView::titleChanged, textureWindow, &QWidget::setWindowTitle);
  // The view had its title before the connection was made, so the first one is copied over here.
  textureWindow->setWindowTitle(textureView->title());
  // The views count schemes from 1 and loadScheme from 0: a request for scheme 1 loads index 0.
  const auto chooseScheme = [this](int scheme) { loadScheme(scheme - 1); };
  connect(textureView, &TextureView::schemeRequested, this, chooseScheme);
  connect(view3d_, &View3d::schemeRequested, this, chooseScheme);
  // A pick in the 3D view is followed whatever the settings; a choice in the Objects window,
  // connected next, only while textureMaterialAutofocus is on.
  connect(view3d_, &View3d::objectPicked, this, &MainWindow::followSelectedObject);
  connect(objectsWindow, &ObjectsWindow::objectChosen, this, [this] {
    if (state_.textureMaterialAutofocus) followSelectedObject();
  });
  connect(objectsWindow, &ObjectsWindow::controlObjectPickRequested, this, [this] {
    area_->setActiveSubWindow(windows_.value(command::kWindow3d));
    view3d_->setFocus();
    say(QStringLiteral("Click the control object in the 3D view"));
  });
  connect(view3d_, &View3d::modifierMenuRequested, modifiersWindow_, &ModifiersWindow::popUpKinds);
  // Only the sign counts: -3 goes one modifier back, and 0 goes one forward just as 1 does.
  connect(view3d_, &View3d::modifierStepRequested, this, [this](int by) {
    if (by < 0) {
      modifiersWindow_->choosePrevious();
    } else {
      modifiersWindow_->chooseNext();
    }
  });
  connect(view3d_, &View3d::objectsMenuRequested, this, [this](const QPoint& at) {
    // The menu is made in buildMenus, which runs after this connection, hence the test.
    if (objectsMenu_) objectsMenu_->popup(at);
  });
}

// Creates one action, owned by its menu, and files it under its id. With a null `before` Qt
// appends it at the end. Ids must be unique, as a second action with the same id takes the first
// one's place in actions_. The id is also kept as the action's data, from which removeCommands
// reads it back.
QAction* MainWindow::addCommand(QMenu* menu, int id, const QString& text, QAction* before) {
  auto* action = new QAction(text, menu);
  menu->insertAction(before, action);
  action->setObjectName(QStringLiteral("cmd%1").arg(id));
  action->setData(id);
  connect(action, &QAction::triggered, this, [this, id] { runCommand(id); });
  actions_.insert(id, action);
  // Shortcuts go through the main window, so they work whichever tool window has the focus.
  addAction(action);
  return action;
}

// Makes the fixed menus first, then walks the command table in order, so the table decides the
// order of the items. Shortcuts, ticks and the recent list come after the loop because they look
// up actions that it creates.
void MainWindow::buildMenus() {
  QMap<Menu, QMenu*> menus;
  QMenuBar* bar = menuBar();
  fileMenu_ = menus[Menu::kFile] = bar->addMenu(QStringLiteral("File"));
  menus[Menu::kEdit] = bar->addMenu(QStringLiteral("Edit"));
  scenesMenu_ = menus[Menu::kScenes] = bar->addMenu(QStringLiteral("Scenes"));
  menus[Menu::kObjects] = bar->addMenu(QStringLiteral("Objects"));
  menus[Menu::kView] = bar->addMenu(QStringLiteral("View"));
  menus[Menu::kWindows] = bar->addMenu(QStringLiteral("Windows"));
  // Added before any table entry, so this submenu stands at the top of Objects, and also in the 3D
  // view's pop-up, which is the same menu.
  menus[Menu::kCreateObject] = menus[Menu::kObjects]->addMenu(QStringLiteral("Create object"));
  objectsMenu_ = menus[Menu::kObjects];
  for (const CommandEntry& c : kCommands) {
    // Help is made when its first entry turns up, so it stands to the right of the menus made
    // above.
    if (c.menu == Menu::kHelp && !menus.contains(c.menu)) {
      menus[c.menu] = bar->addMenu(QStringLiteral("Help"));
    }
    // The File menu's submenus open where their first item comes in the table.
    if (c.menu == Menu::kFileTextures && !menus.contains(c.menu)) {
      menus[c.menu] = fileMenu_->addMenu(QStringLiteral("Textures"));
    } else if (c.menu == Menu::kFileGeometry && !menus.contains(c.menu)) {
      menus[c.menu] = fileMenu_->addMenu(QStringLiteral("Geometry"));
    } else if (c.menu == Menu::kFileMaterials && !menus.contains(c.menu)) {
      menus[c.menu] = fileMenu_->addMenu(QStringLiteral("Materials"));
      // The items go inside the submenu, so this separator lands directly below its title in the
      // File menu.
      fileMenu_->addSeparator();
    }
    // A new Menu value in the table needs its menu made above first: value() gives null for a
    // missing key.
    QMenu* menu = menus.value(c.menu);
    // Id 0 marks a separator in the table, so no real command can have it.
    if (c.id == 0) {
      menu->addSeparator();
      continue;
    }
    QAction* action = addCommand(menu, c.id, QString::fromUtf8(c.text.data(), c.text.size()));
    // A negative kind means there is no object to create. The entry is still listed, but greyed
    // out; runCommandUnguarded ignores such a kind too.
    if (c.menu == Menu::kCreateObject && c.kind < 0) action->setEnabled(false);
    if (windows_.contains(c.id)) {
      action->setCheckable(true);
      action->setChecked(true);
      ToolWindow* window = windows_.value(c.id);
      // The tick follows the window's own signal, not just clicks in the menu. setChecked emits
      // toggled but not triggered, so this answer does not run the command a second time.
      connect(window, &ToolWindow::shownChanged, action, &QAction::setChecked);
    }
  }
  // Qt menus do not show their actions' tooltips unless told to.
  for (QMenu* menu : std::as_const(menus)) menu->setToolTipsVisible(true);
  // The numbered scenes are appended by refreshScenesMenu and so come below this line.
  scenesMenu_->addSeparator();
  // Recent packs are inserted before this separator, which itself stands before Quit: the list
  // ends up between the fixed commands and Quit. It must exist before refreshRecentMenu runs.
  recentSeparator_ = fileMenu_->insertSeparator(action(command::kQuit));
  action(command::kNewWorkspace)->setShortcut(QKeySequence::New);
  action(command::kSavePackAs)->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
  action(command::kSavePack)->setShortcut(QKeySequence::Save);
  action(command::kLoadPack)->setShortcut(QKeySequence::Open);
  action(command::kUndo)->setShortcut(QKeySequence::Undo);
  action(command::kRedo)->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z));
  action(command::kQuit)->setShortcut(QKeySequence::Quit);
  action(command::kPlayDemo)->setShortcut(QKeySequence(Qt::Key_F11));
  action(command::kPlayDemo)
      ->setToolTip(QStringLiteral(
          "Play the demo full screen from row 0 with its music, as its intro shows it "
          "(Esc ends it)"));
  for (int id : {command::kOpenedWindows, command::kZoomedWindows, command::kResetAutofocus,
                 command::kSetAutofocus, command::kTextureMaterialAutofocus}) {
    action(id)->setCheckable(true);
  }
  // The items were made checkable just above, as a tick only shows on a checkable action.
  refreshLayoutChecks();
  action(command::kLoadPack)->setToolTip(QStringLiteral("Open a complex pack (.wsc)"));
  refreshScenesMenu();
  refreshRecentMenu();
}

// Used for the lists that are rebuilt. The id leaves actions_ before the action is deleted, so a
// lookup cannot return a dangling pointer; deleting a QAction also takes it out of the menu and
// the window.
void MainWindow::removeCommands(QList<QAction*>& commands) {
  for (QAction* a : commands) {
    actions_.remove(a->data().toInt());
    delete a;
  }
  commands.clear();
}

// Rebuilds the whole list instead of moving the tick, so it also fits after scenes were added or
// removed. The scene number is carried in the id: scene 3 gets kSelectScene0 + 3, and
// runCommandUnguarded subtracts the base again.
void MainWindow::refreshScenesMenu() {
  removeCommands(sceneActions_);
  const SceneTables& tables = document_.workspace().scenes;
  for (int s = 0; s < tables.sceneCount; ++s) {
    QAction* a = addCommand(scenesMenu_, command::kSelectScene0 + s, QString::number(s));
    a->setCheckable(true);
    a->setChecked(s == tables.currentScene);
    sceneActions_ << a;
  }
}

void MainWindow::refreshRecentMenu() {
  removeCommands(recentActions_);
  const RecentPacks& recent = commands_->recent();
  for (int n = 0; n < recent.count; ++n) {
    const QString path = displayName(recent.entries[n]);
    // The first entry has id kRecentPack1 and reads "&1 path", so the key 1 chooses it in the open
    // menu. The path is filled in last, which leaves a "%1" inside a file name as it is.
    recentActions_ << addCommand(fileMenu_, command::kRecentPack1 + n,
                                 QStringLiteral("&%1 %2").arg(n + 1).arg(path), recentSeparator_);
  }
}

void MainWindow::refreshTitle() {
  const QString file = document_.fileName().isEmpty() ? QStringLiteral("untitled")
                                                      : QFileInfo(document_.fileName()).fileName();
  // Qt shows "[*]" as an asterisk while the window is marked modified and as nothing otherwise.
  // Both texts are given to one arg call, so a "%2" in a file name is not taken for a placeholder.
  setWindowTitle(QStringLiteral("%1[*] - %2").arg(file, kProgramTitle));
  setWindowModified(document_.modified());
}

void MainWindow::refreshEditActions() {
  action(command::kUndo)->setEnabled(document_.canUndo());
  action(command::kRedo)->setEnabled(document_.canRedo());
}

void MainWindow::runCommand(int id) {
  // Nothing a command meets (no memory for a huge module, say) may end the editor and take the
  // author's unsaved work with it: it is reported, and the workspace stays.
  try {
    runCommandUnguarded(id);
  } catch (const std::exception& e) {
    dialogs_.warn(QStringLiteral("Wobbleforge"),
                  QStringLiteral("The command could not be done: %1\n\nThe workspace is kept; "
                                 "save it before trying again.")
                      .arg(QString::fromLocal8Bit(e.what())));
  }
}

// Ids are tried in a fixed order: object creation, the scene range, the recent range, tool
// windows, and then the single commands of the switch. An id caught by an earlier test never
// reaches a later one, so a new id must lie outside both ranges.
void MainWindow::runCommandUnguarded(int id) {
  for (const CommandEntry& c : kCommands) {
    if (c.id == id && c.menu == Menu::kCreateObject) {
      if (c.kind >= 0) {
        const auto kind = static_cast<uint8_t>(c.kind);
        // An edit is handed to apply as a function on the workspace, with flags naming what it
        // touches. Listeners of Document::changed choose by such flags, so a new edit has to name
        // each part it alters.
        document_.apply(kObjectsChanged | kModifiersChanged | kSelectionChanged,
                        [kind](Workspace& ws) { createObject(ws.scenes, kind); });
      }
      return;
    }
  }
  if (id >= command::kSelectScene0 && id < command::kSelectScene0 + kSceneCount) {
    document_.selectScene(id - command::kSelectScene0);
    // Clicking a checkable item flips its own tick, so choosing the scene that is already current
    // would clear it. Rebuilding the list puts the tick back.
    refreshScenesMenu();
    return;
  }
  if (id >= command::kRecentPack1 && id < command::kRecentPack1 + kRecentPackCount) {
    // openRecent counts from 1: the id kRecentPack1 itself asks for entry 1.
    commands_->openRecent(id - command::kRecentPack1 + 1);
    return;
  }
  if (windows_.contains(id)) {
    ToolWindow* window = windows_.value(id);
    window->setVisible(!window->isVisible());
    // Visibility is asked again after the switch, because only a window that was just shown should
    // become the active one.
    if (window->isVisible()) area_->setActiveSubWindow(window);
    return;
  }
  const Changes objectEdit = kObjectsChanged | kModifiersChanged | kSelectionChanged;
  switch (id) {
    case command::kNewWorkspace:
      return commands_->newWorkspace();
    case command::kLoadPack:
      return commands_->loadPack(true);
    case command::kLoadPackWithoutTextures:
      return commands_->loadPack(false);
    case command::kPlayDemo:
      return playDemo({this, document_, device_, sound_, dialogs_, *view3d_});
    case command::kExportVideo:
      return exportVideo({this, document_, device_, sound_, dialogs_, *view3d_});
    case command::kMakeIntro:
      // An empty name means no intro was made. lastIntro_ then keeps its earlier value, so Run
      // intro still has the previous one.
      if (const QString made = makeIntro(this, document_, dialogs_); !made.isEmpty()) {
        lastIntro_ = made;
        say(QStringLiteral("Made the intro %1").arg(made));
      }
      return;
    case command::kRunIntro:
      // The intro made last; the first time it is made first.
      if (lastIntro_.isEmpty()) lastIntro_ = makeIntro(this, document_, dialogs_);
      // Still empty when making it gave no file, and then nothing is run. Edits made since do not
      // cause a new build here; only Make intro replaces the file name.
      if (!lastIntro_.isEmpty()) runIntro(lastIntro_, dialogs_);
      return;
    case command::kSavePack:
      // A document without a file name has nowhere to be saved to, so it takes the same path as
      // Save as.
      commands_->save(document_.fileName().isEmpty());
      return;
    case command::kSavePackAs:
      commands_->save(true);
      return;
    case command::kMergePacks:
      return commands_->mergePacks();
    case command::kLoadTexture:
      return commands_->loadTexture();
    case command::kSaveTexture:
      // saveWith is given the title, the file filter, the extension and a function that writes the
      // file, so the save commands differ only in these four.
      return commands_->saveWith(
          QStringLiteral("Save texture"), QStringLiteral("Wobbleforge texture (*.wtx)"),
          QStringLiteral(".wtx"),
          [this](const fs::path& file) { return saveTextureScript(document_.workspace(), file); });
    case command::kLoadScene:
      return commands_->loadScene();
    case command::kSaveScene:
      return commands_->saveWith(
          QStringLiteral("Save Scene"), QStringLiteral("Wobbleforge scene layer (*.wsl)"),
          QStringLiteral(".wsl"),
          [this](const fs::path& file) { return saveSceneLayer(document_.workspace(), file); });
    case command::kClearScene:
      return clearScene();
    case command::kLoadMaterial:
      return commands_->loadMaterial();
    case command::kSaveMaterial:
      return commands_->saveWith(QStringLiteral("Save material"),
                                 QStringLiteral("Wobbleforge material (*.wmt)"),
                                 QStringLiteral(".wmt"), [this](const fs::path& file) {
                                   const MaterialTable& table = document_.workspace().materials;
                                   return saveMaterial(table.materials[table.current], file);
                                 });
    case command::kChangeFont:
      return commands_->changeFont();
    case command::kStatistics:
      dialogs_.inform(QStringLiteral("Statistics"),
                      QString::fromStdString(statisticsText(document_.workspace())));
      return;
    case command::kMakeHeader:
      return commands_->saveWith(QStringLiteral("Make *.h"), QStringLiteral("C header (*.h)"),
                                 QStringLiteral(".h"), [this](const fs::path& file) {
                                   return writeFileAtomically(file,
                                                              writeHeader(document_.workspace()));
                                 });
    case command::kUndo:
      return document_.undo();
    case command::kRedo:
      return document_.redo();
    case command::kAddScene:
      document_.apply(kScenesChanged | kObjectsChanged | kSelectionChanged,
                      [](Workspace& ws) { addScene(ws.scenes); });
      return;
    case command::kDeleteLastScene:
      document_.apply(kScenesChanged | kSelectionChanged,
                      [](Workspace& ws) { deleteLastScene(ws.scenes); });
      return;
    case command::kDeleteObject:
      document_.apply(objectEdit, [](Workspace& ws) { deleteObject(ws.scenes); });
      return;
    case command::kCopyObject:
      document_.apply(objectEdit, [](Workspace& ws) { copyObject(ws.scenes); });
      return;
    case command::kCloneGroup:
      // One snapshot for the whole group, taken when the copy is complete.
      document_.apply(objectEdit, [](Workspace& ws) { cloneGroup(ws.scenes, [] {}); });
      return;
    case command::kUngroup:
      document_.apply(kObjectsChanged, [](Workspace& ws) { ungroup(ws.scenes); });
      return;
    case command::kSetControlObject:
      // The next object picked in the 3D view becomes the control object.
      state_.pickingControlObject = true;
      area_->setActiveSubWindow(windows_.value(command::kWindow3d));
      view3d_->setFocus();
      return;
    case command::kResetControlObject:
      document_.apply(kObjectsChanged, [](Workspace& ws) { resetControlObject(ws.scenes); });
      return;
    case command::kHelp:
      return openHelp();
    case command::kKeysAndMouse:
      return showKeysAndMouse();
    case command::kIntroSize:
      return showIntroSize();
    case command::kCopyToClipboard:
      return view3d_->copyObject();
    case command::kPasteFromClipboard:
      return view3d_->pasteObject();
    case command::kQuit:
      // Goes through closeEvent, so quitting from the menu asks about unsaved work just as closing
      // the window does.
      close();
      return;
    case command::kLoadScheme:
      return loadScheme(schemes_->current());
    case command::kSaveScheme:
      return schemes_->save();
    case command::kOpenedWindows:
    case command::kZoomedWindows:
      // Two items share this branch: the comparison gives true for kOpenedWindows and false for
      // kZoomedWindows. The refresh afterwards sets both ticks from the setting, so the pair acts
      // like radio buttons even when the ticked item is clicked again.
      schemes_->setOpenedWindows(id == command::kOpenedWindows);
      return refreshLayoutChecks();
    case command::kResetAutofocus:
    case command::kSetAutofocus:
      schemes_->setAutofocus(id == command::kSetAutofocus);
      return refreshLayoutChecks();
    case command::kTextureMaterialAutofocus:
      state_.textureMaterialAutofocus = !state_.textureMaterialAutofocus;
      return refreshLayoutChecks();
    default:
      return;
  }
}

void MainWindow::followSelectedObject() {
  // The selected object's material and texture become the ones being edited.
  const Scene& s = document_.workspace().scenes.current();
  // In an empty scene currentObject names no object, so the material and texture being edited stay
  // as they are.
  if (s.objectCount == 0) return;
  const SceneObject& o = s.objects[s.currentObject];
  document_.selectMaterial(o.material);
  // A texture number at or above kTextureSlotCount names no slot; the material is still followed,
  // but the texture editor stays where it was.
  if (o.texture < kTextureSlotCount) textureEditor_->showSlot(o.texture);
}

void MainWindow::say(const QString& message) {
  // The timeout is in milliseconds, so a message goes away after six seconds, or sooner when
  // another replaces it.
  statusBar()->showMessage(message, 6000);
}

void MainWindow::clearScene() {
  if (!dialogs_.confirm(QStringLiteral("Attention!!!"),
                        QStringLiteral("Do yo want to clear scene?"))) {
    return;
  }
  document_.apply(kObjectsChanged | kModifiersChanged | kSelectionChanged,
                  [](Workspace& ws) { clearCurrentScene(ws.scenes); });
}

// A missing resource folder, an unreadable manual and a manual without marked passages all leave
// `keys` empty and end in the same warning.
void MainWindow::showKeysAndMouse() {
  const std::optional<fs::path> folder = resourceFolder();
  const FileContents manual = folder ? readWholeFile(*folder / "manual.html") : FileContents{};
  const QString keys = manual.ok ? keysAndMouseHtml(QString::fromUtf8(manual.bytes)) : QString();
  if (keys.isEmpty()) {
    dialogs_.warn(QStringLiteral("Keys and mouse"), QStringLiteral("The manual cannot be read."));
    return;
  }
  if (!keysDialog_) {
    keysDialog_ =
        new InfoDialog(QStringLiteral("Keys and mouse"), QStringLiteral("keysAndMouse"), this);
    // The text is set only when the dialog is created; later calls just bring the same dialog back
    // to the front.
    keysDialog_->setHtml(keys);
  }
  keysDialog_->show();
  keysDialog_->raise();
}

// Shows the last report at once and asks for a new measure, whose result replaces the text when it
// arrives. If a measure is already running, measureNow only requests another after it, so the text
// can change twice.
void MainWindow::showIntroSize() {
  if (!sizeDialog_) {
    sizeDialog_ =
        new InfoDialog(QStringLiteral("Intro size"), QStringLiteral("introSizeReport"), this);
    // Connected once, together with creating the dialog. With the dialog as context the connection
    // ends when the dialog is destroyed.
    connect(introSize_, &IntroSizeLabel::measured, sizeDialog_,
            [this] { sizeDialog_->setPlainText(introSize_->report()); });
  }
  sizeDialog_->setPlainText(introSize_->report());
  sizeDialog_->show();
  sizeDialog_->raise();
  introSize_->measureNow();
}

void MainWindow::openHelp() {
  const std::optional<fs::path> folder = resourceFolder();
  const fs::path manual = folder ? *folder / "manual.html" : fs::path();
  // The manual is read before a browser is asked for, so a missing file is reported here instead
  // of by the browser, and the text is ready if no browser starts.
  const FileContents text = manual.empty() ? FileContents{} : readWholeFile(manual);
  if (!text.ok) {
    dialogs_.warn(QStringLiteral("Help"), QStringLiteral("The manual cannot be read."));
    return;
  }
  if (QDesktopServices::openUrl(QUrl::fromLocalFile(displayName(manual)))) return;
  // No browser could be started: the program shows the manual itself.
  if (!manualDialog_) {
    manualDialog_ =
        new InfoDialog(QStringLiteral("Wobbleforge manual"), QStringLiteral("manual"), this);
    manualDialog_->resize(760, 640);
  }
  // Set on every call, unlike the keys dialog, so a reopened manual shows the text just read.
  manualDialog_->setHtml(QString::fromUtf8(text.bytes));
  manualDialog_->show();
  manualDialog_->raise();
}

// Sets all five ticks from the settings themselves, never from what was clicked. The first two are
// opposites, and so are the next two, so exactly one of each pair is ticked.
void MainWindow::refreshLayoutChecks() {
  action(command::kOpenedWindows)->setChecked(schemes_->openedWindows());
  action(command::kZoomedWindows)->setChecked(!schemes_->openedWindows());
  action(command::kResetAutofocus)->setChecked(!schemes_->autofocus());
  action(command::kSetAutofocus)->setChecked(schemes_->autofocus());
  action(command::kTextureMaterialAutofocus)->setChecked(state_.textureMaterialAutofocus);
}

// Takes an index from 0. The first show, the menu, the keys and the requests from the views all
// come through here, so the ticks and the keyboard focus end up the same each time.
void MainWindow::loadScheme(int index) {
  schemes_->load(index);
  refreshLayoutChecks();
  // The keyboard goes to the main window, where Tab takes the next scheme.
  setFocus();
}

void MainWindow::keyPressEvent(QKeyEvent* event) {
  // Only while the main window itself has the keyboard: F1 to F5 choose a scheme, Tab the next.
  const int key = event->key();
  if (key >= Qt::Key_F1 && key <= Qt::Key_F5 && event->modifiers() == Qt::NoModifier) {
    // Qt numbers the function keys in sequence, so F1 gives index 0 and F5 gives index 4.
    loadScheme(key - Qt::Key_F1);
  } else if (key == Qt::Key_Tab && event->modifiers() == Qt::NoModifier) {
    // The remainder wraps round: after the last scheme, kSchemeCount - 1, comes 0.
    loadScheme((schemes_->current() + 1) % kSchemeCount);
  } else {
    QMainWindow::keyPressEvent(event);
  }
}

void MainWindow::closeEvent(QCloseEvent* event) {
  // The samples are asked about only if losing the other changes was allowed. One refusal is
  // enough to keep the window open.
  if (commands_->allowLosingChanges(QStringLiteral("quitting")) &&
      commands_->allowLosingSamples()) {
    event->accept();
  } else {
    event->ignore();
  }
}

// One local pack among the dragged files is enough. A drag that is not accepted here leads to no
// drop event on this window.
void MainWindow::dragEnterEvent(QDragEnterEvent* event) {
  for (const QUrl& url : event->mimeData()->urls()) {
    if (url.isLocalFile() && isPackName(url.toLocalFile())) {
      event->acceptProposedAction();
      return;
    }
  }
}

void MainWindow::dropEvent(QDropEvent* event) {
  for (const QUrl& url : event->mimeData()->urls()) {
    if (!url.isLocalFile() || !isPackName(url.toLocalFile())) continue;
    commands_->openAndRemember(url.toLocalFile());
    // Only the first pack is opened: dropping a.txt, b.wsc and c.wsc opens b.wsc and leaves the
    // third alone.
    return;
  }
}

void MainWindow::mouseDoubleClickEvent(QMouseEvent*) {
  commands_->loadPack(true);
}

bool MainWindow::event(QEvent* event) {
  // Tab is the next scheme while the main window has the keyboard, not the next control.
  if (QKeyEvent* tab = tabPressFor(this, this, event); tab && tab->key() == Qt::Key_Tab) {
    // The base class would use Tab to move the focus before keyPressEvent saw it, so the key is
    // handed over here. Returning true ends its handling.
    keyPressEvent(tab);
    return true;
  }
  return QMainWindow::event(event);
}

// A double click on the free area arrives at the viewport, not at this window, so it is caught
// there. Returning true stops it from travelling on to mouseDoubleClickEvent, which would ask for
// a pack again.
bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
  if (watched == area_->viewport() && event->type() == QEvent::MouseButtonDblClick) {
    commands_->loadPack(true);
    return true;
  }
  return QMainWindow::eventFilter(watched, event);
}

}  // namespace wf::app
