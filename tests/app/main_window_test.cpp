// The editor driven as a user drives it, on Qt's offscreen platform: commands through the menu
// actions they carry, file and message dialogs answered by a stand-in.

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLocale>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>
#include <algorithm>
#include <deque>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/command_table.h"
#include "app/document.h"
#include "app/document_commands.h"
#include "app/editor_fixture.h"
#include "app/main_window.h"
#include "app/player_window.h"
#include "app/run_cli.h"
#include "app/scripted_dialogs.h"
#include "app/user_dialogs.h"
#include "app/view_3d.h"
#include "audio/sound_system.h"
#include "base/file_io.h"
#include "pack/complex_pack.h"
#include "render/gl_device.h"
#include "samplegen/sample_files.h"
#include "workspace/workspace_files.h"

namespace wf::app {
namespace {

namespace fs = std::filesystem;

std::string bytesOf(const fs::path& path) {
  std::stringstream text;
  text << std::ifstream(path, std::ios::binary).rdbuf();
  return text.str();
}

QString q(const fs::path& path) {
  return QString::fromStdString(path.string());
}

class MainWindowTest : public EditorFixture {
  Q_OBJECT

 private:
  const fs::path demo_ = fs::path(WF_EXAMPLES) / "demo.wsc";

  void run(int command) { window_->runCommand(command); }
  // Keys reach the active window, as the user's do; a progress dialog may have been in front.
  void activate() {
    QApplication::setActiveWindow(window_.get());
    window_->setFocus();
    QVERIFY(QTest::qWaitForWindowActive(window_.get()));
  }
  const Workspace& ws() const { return document_->workspace(); }
  DocumentCommands& commands() { return window_->documentCommands(); }
  QStringList checkedScenes() const {
    QStringList checked;
    for (int s = 0; s < kSceneCount; ++s) {
      QAction* a = window_->action(command::kSelectScene0 + s);
      if (a && a->isChecked()) checked << a->text();
    }
    return checked;
  }

 private Q_SLOTS:
  void init() {
    const QString problem = openEditor(QSize(1280, 900));
    QVERIFY2(problem.isEmpty(), qPrintable(problem));
  }
  void cleanup() { closeEditor(); }

  void exportVideoAsksForMusicItCannotHaveAndWritesTheFile() {
    // A workspace never saved names no music: the video is offered without it.
    run(32787);  // Objects > Create object > sphere
    dialogs_->files.push_back(q(folder_ / "clip"));
    dialogs_->confirmAnswer = true;
    run(command::kExportVideo);
    QCOMPARE(dialogs_->suggestedNames.last(), QStringLiteral("demo.mp4"));
    QVERIFY2(dialogs_->warnings.isEmpty(), qPrintable(dialogs_->warnings.join(';')));
    QVERIFY(fs::file_size(folder_ / "clip.mp4") > 1000);
    QVERIFY(!ws().tracker.playing());

    dialogs_->files.push_back(q(folder_ / "again.mp4"));
    dialogs_->confirmAnswer = false;  // no video without music
    run(command::kExportVideo);
    QVERIFY(!fs::exists(folder_ / "again.mp4"));

    // Stopped while it runs, it leaves no file and no temporary beside it.
    dialogs_->files.push_back(q(folder_ / "stopped.mp4"));
    dialogs_->confirmAnswer = true;
    dialogs_->progressLabels.clear();
    dialogs_->stopAfter = 3;
    run(command::kExportVideo);
    QCOMPARE(dialogs_->progressLabels.size(), 3);
    QVERIFY(dialogs_->warnings.isEmpty());
    QVERIFY(!fs::exists(folder_ / "stopped.mp4"));
    for (const auto& entry : fs::directory_iterator(folder_)) {
      QVERIFY2(entry.path().extension() != ".tmp", entry.path().c_str());
    }
  }

  void samplesBeingMadeStayWhenAPackIsOpenedAndQuittingAsksAboutThem() {
    // Packs hold no samples: opening one must not take the samples' own work away.
    document_->selectSample(7);
    document_->apply(kSamplesChanged, [](Workspace& w) { addSampleCommand(w.samples); });
    QVERIFY2(!window_->isWindowModified(), "a sample edit is no change of the pack");
    QVERIFY(commands().openPackFile(q(demo_)));
    QCOMPARE(ws().samples.currentSample, 7);
    QCOMPARE(ws().samples.current().count, 1);
    QVERIFY(ws().scenes.current().objectCount > 0);

    // Saving the pack would not keep the sample: quitting asks about it apart.
    dialogs_->confirmAnswer = false;
    QVERIFY(!window_->close());
    document_->markSampleSaved(7);
    QVERIFY(window_->close());
  }

  void savedPackAndHeaderAreTheCommandLineTools() {
    QVERIFY(commands().openPackFile(q(demo_)));
    QCOMPARE(document_->fileName(), q(demo_));
    QVERIFY(!window_->isWindowModified());
    dialogs_->files = {q(folder_ / "saved.wsc"), q(folder_ / "saved")};
    run(command::kSavePackAs);
    run(command::kMakeHeader);
    QCOMPARE(runCli("resave " + demo_.string() + " -o " + (folder_ / "cli.wsc").string()), 0);
    QCOMPARE(runCli("export " + demo_.string() + " -o " + (folder_ / "cli.h").string()), 0);
    QVERIFY(bytesOf(folder_ / "saved.wsc") == bytesOf(folder_ / "cli.wsc"));
    QVERIFY2(bytesOf(folder_ / "saved.h") == bytesOf(folder_ / "cli.h"), "\".h\" is added");
    QCOMPARE(document_->fileName(), q(folder_ / "saved.wsc"));
    QVERIFY(dialogs_->warnings.isEmpty());
  }

  void scenesAreAddedDeletedAndSelectedWithTheirCheckMarks() {
    QCOMPARE(checkedScenes(), QStringList{"0"});
    run(command::kAddScene);
    run(command::kAddScene);
    QCOMPARE(ws().scenes.sceneCount, 3);
    QCOMPARE(checkedScenes(), QStringList{"2"});
    // A new scene holds one sphere.
    QCOMPARE(ws().scenes.current().objectCount, 1);
    run(command::kSelectScene0);
    QCOMPARE(checkedScenes(), QStringList{"0"});
    window_->view3d().renderFrame();
    QCOMPARE(window_->view3d().viewTitle(),
             QStringLiteral("3d view : angle xz: 0 scene:0 camera:0"));
    run(command::kDeleteLastScene);
    QCOMPARE(ws().scenes.sceneCount, 2);
    QCOMPARE(checkedScenes(), QStringList{"1"});
    QVERIFY(window_->action(command::kSelectScene0 + 2) == nullptr);
    // A scene added again starts afresh, whatever its last object held.
    document_->apply(kObjectsChanged,
                     [](Workspace& w) { w.scenes.scenes[1].objects[0].texture = 7; });
    run(command::kDeleteLastScene);
    run(command::kAddScene);
    QCOMPARE(int(ws().scenes.scenes[1].objects[0].texture), 0);
    QCOMPARE(int(ws().scenes.scenes[1].objects[0].sizeX), 64);
    run(command::kDeleteLastScene);
    run(command::kDeleteLastScene);
    run(command::kDeleteLastScene);
    // The last scene stays.
    QCOMPARE(ws().scenes.sceneCount, 1);
  }

  void clearSceneIsUndoneAndRedone() {
    QVERIFY(commands().openPackFile(q(demo_)));
    const int objects = ws().scenes.current().objectCount;
    QVERIFY(objects > 1);
    dialogs_->confirmAnswer = false;
    run(command::kClearScene);
    // Cancel clears nothing.
    QCOMPARE(ws().scenes.current().objectCount, objects);
    dialogs_->confirmAnswer = true;
    run(command::kClearScene);
    QCOMPARE(ws().scenes.current().objectCount, 1);
    QCOMPARE(ws().scenes.current().objects[0].sizeX, 32);
    QVERIFY(window_->isWindowModified());
    activate();
    QTest::keySequence(window_.get(), QKeySequence::Undo);
    QCOMPARE(ws().scenes.current().objectCount, objects);
    QTest::keySequence(window_.get(), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z));
    QCOMPARE(ws().scenes.current().objectCount, 1);
    // Backspace in the 3D view is undo too.
    QTest::keyClick(&window_->view3d(), Qt::Key_Backspace);
    QCOMPARE(ws().scenes.current().objectCount, objects);
  }

  void stoppingTheRegenerationLeavesTheRestOfTheTexturesUnmade() {
    // Stop is pressed while the third texture's step is shown: the first two are made.
    dialogs_->stopAfter = 3;
    QVERIFY(commands().openPackFile(q(demo_)));
    QCOMPARE(dialogs_->progressLabels.size(), 3);
    QCOMPARE(dialogs_->progressLabels[0], QStringLiteral("Regenerating texture 0 (1 of 16)\u2026"));
    QVERIFY(!ws().deviceTextures.textures[0].pixels.empty());
    QVERIFY(!ws().deviceTextures.textures[1].pixels.empty());
    QVERIFY(ws().deviceTextures.textures[2].pixels.empty());
  }

  void aDamagedPackLeavesTheWorkspaceAsItWas() {
    QVERIFY(commands().openPackFile(q(demo_)));
    run(command::kAddScene);
    const std::string demo = bytesOf(demo_);
    const fs::path cut = folder_ / "cut.wsc";
    std::ofstream(cut, std::ios::binary) << demo.substr(0, demo.size() / 3);
    dialogs_->unsavedAnswers = {UserDialogs::Unsaved::kDiscard};
    dialogs_->files = {q(cut)};
    run(command::kLoadPack);
    QCOMPARE(dialogs_->warnings.size(), 1);
    QVERIFY(dialogs_->warnings[0].contains(QStringLiteral("unchanged")));
    // The seven scenes of the demo and the added one.
    QCOMPARE(ws().scenes.sceneCount, 8);
    QCOMPARE(document_->fileName(), q(demo_));
  }

  void loadingWithoutTexturesMakesTheLoadedPackTheOneSaveWrites() {
    // Pack B: one sphere, no texture.
    run(32787);
    dialogs_->files = {q(folder_ / "b.wsc")};
    run(command::kSavePackAs);
    const fs::path demo = folder_ / "demo.wsc";
    fs::copy_file(demo_, demo);
    QVERIFY(commands().openPackFile(q(demo)));
    const std::string demoBytes = bytesOf(demo);
    const TextureSlot textured = ws().textures.store.storedSlot(1);
    QVERIFY(textured.commandCount > 1);
    run(command::kAddScene);  // an edit the load must not take into B

    dialogs_->unsavedAnswers = {UserDialogs::Unsaved::kDiscard};
    dialogs_->files = {q(folder_ / "b.wsc")};
    run(command::kLoadPackWithoutTextures);
    QVERIFY2(dialogs_->warnings.isEmpty(), qPrintable(dialogs_->warnings.join(';')));
    QCOMPARE(document_->fileName(), q(folder_ / "b.wsc"));
    QVERIFY(window_->windowTitle().startsWith(QStringLiteral("b.wsc")));
    QVERIFY(!window_->isWindowModified());
    QVERIFY2(!document_->canUndo(), "undo starts again from the loaded pack");
    QCOMPARE(int(ws().scenes.sceneCount), 1);
    QCOMPARE(int(ws().scenes.current().objectCount), 1);
    QCOMPARE(ws().textures.store.storedSlot(1).commandCount, textured.commandCount);

    // Ctrl+S writes B, with the kept textures; the pack opened before stays as it was.
    run(command::kAddScene);
    run(command::kSavePack);
    QVERIFY(bytesOf(demo) == demoBytes);
    auto saved = std::make_unique<Workspace>();
    QVERIFY(openPack(*saved, folder_ / "b.wsc", {}).ok());
    QCOMPARE(int(saved->scenes.sceneCount), 2);
    QCOMPARE(saved->textures.store.slots[1].commandCount, textured.commandCount);
  }

  void savingNamesTheWindowAndListsNoRecentPack() {
    QVERIFY(commands().openPackFile(q(demo_)));
    QVERIFY(!window_->isWindowModified());
    // "Save pack as…" of an unmodified pack: the title names the new file.
    dialogs_->files = {q(folder_ / "renamed.wsc")};
    run(command::kSavePackAs);
    QVERIFY(window_->windowTitle().startsWith(QStringLiteral("renamed.wsc")));
    const auto recentCount = [this] {
      int n = 0;
      for (int i = 0; i < 4; ++i) n += window_->action(command::kRecentPack1 + i) != nullptr;
      return n;
    };
    const int listed = recentCount();
    for (int i = 0; i < 3; ++i) run(command::kSavePack);
    QCOMPARE(recentCount(), listed);
  }

  void theViewLeavesTheDeviceToThePlayerWhileItPlays() {
    // The demo renders a scene into a texture: the view's frames must not land in it.
    QVERIFY(commands().openPackFile(q(demo_)));
    View3d& view = window_->view3d();
    run(command::kPlayDemo);
    PlayerWindow* player = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets()) {
      if (auto* p = qobject_cast<PlayerWindow*>(w)) player = p;
    }
    QVERIFY(player);
    QVERIFY(view.deviceLent());
    QVERIFY(!view.drawing());
    QSignalSpy frames(&view, &View3d::frameRendered);
    QTest::qWait(200);
    view.renderFrame();
    QCOMPARE(frames.size(), 0);
    QTest::keyClick(player, Qt::Key_Escape);
    QVERIFY(!view.deviceLent());
    QVERIFY(view.drawing());
    QTRY_VERIFY(frames.size() > 0);
    QTRY_VERIFY2(window_->isActiveWindow(), "the editor has the keyboard back");
    QVERIFY(view.hasFocus());
  }

  void newAsksFirstAndSaveAsProposesTheName() {
    QVERIFY(commands().openPackFile(q(demo_)));
    dialogs_->files = {};
    run(command::kSavePackAs);  // cancelled: the proposal is the pack's own name
    QCOMPARE(dialogs_->suggestedNames.last(), q(demo_));
    QCOMPARE(window_->action(command::kSavePackAs)->shortcut(),
             QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
    QVERIFY(window_->action(command::kDeleteObject)->text().endsWith(QStringLiteral("\tDel")));

    run(command::kAddScene);
    run(command::kNewWorkspace);  // the question is cancelled
    QCOMPARE(dialogs_->unsavedQuestions, 1);
    QVERIFY(ws().scenes.sceneCount > 1);
    dialogs_->unsavedAnswers = {UserDialogs::Unsaved::kDiscard};
    run(command::kNewWorkspace);
    QCOMPARE(int(ws().scenes.sceneCount), 1);
    QCOMPARE(int(ws().scenes.current().objectCount), 0);
    QCOMPARE(document_->fileName(), QString());
    QVERIFY(window_->windowTitle().startsWith(QStringLiteral("untitled")));
    QVERIFY(!document_->canUndo());
  }

  void theIntroIsMadeFromTheWorkspaceAsItStands() {
    QVERIFY(commands().openPackFile(q(demo_)));
    run(command::kAddScene);  // not saved: the intro shows the workspace, not the file
    dialogs_->files = {q(folder_ / "demo-intro")};
    run(command::kMakeIntro);
    QVERIFY2(dialogs_->warnings.isEmpty(), qPrintable(dialogs_->warnings.join(';')));
    const std::string intro = bytesOf(folder_ / "demo-intro");
    QVERIFY(intro.starts_with("#!/bin/sh\n"));  // packed behind its unpacking stub
    QVERIFY((fs::status(folder_ / "demo-intro").permissions() & fs::perms::owner_exec) !=
            fs::perms::none);
    QCOMPARE(dialogs_->suggestedNames.last(), QStringLiteral("demo-intro"));
  }

  // Music the intro cannot play: Make intro names what it lacks and makes the intro only when
  // the author takes it without music.
  void musicTheIntroCannotPlayMakesNothingUnlessTakenWithout() {
    const auto empty = std::make_unique<Workspace>();
    empty->track.setSoundName("tune.mod");
    QVERIFY(writeFileAtomically(folder_ / "tuned.wsc", writePack(*empty)).ok);
    QVERIFY(writeFileAtomically(folder_ / "tune.mod", std::string(3000, 'x')).ok);
    QVERIFY(commands().openPackFile(q(folder_ / "tuned.wsc")));
    dialogs_->confirmAnswer = false;
    dialogs_->files = {q(folder_ / "tuned-intro")};
    run(command::kMakeIntro);
    QVERIFY(dialogs_->questions.last().contains(QStringLiteral("MOD, S3M, XM and IT")));
    QVERIFY(!fs::exists(folder_ / "tuned-intro"));
    dialogs_->confirmAnswer = true;
    dialogs_->files = {q(folder_ / "tuned-intro")};
    run(command::kMakeIntro);
    QVERIFY2(dialogs_->warnings.isEmpty(), qPrintable(dialogs_->warnings.join(';')));
    QVERIFY(bytesOf(folder_ / "tuned-intro").starts_with("#!/bin/sh\n"));
  }

  void theStatusBarShowsTheSizeOfTheIntroMakeIntroWrites() {
    QVERIFY(commands().openPackFile(q(demo_)));
    auto* size = window_->findChild<QLabel*>(QStringLiteral("introSize"));
    QVERIFY(size);
    // Measured in the background a moment after the load.
    QTRY_VERIFY_WITH_TIMEOUT(size->text().endsWith(QStringLiteral(" bytes")), 30000);
    QCOMPARE(runCli("intro " + demo_.string() + " -o " + (folder_ / "cli-intro").string()), 0);
    const QString expected =
        QStringLiteral("intro %1 bytes")
            .arg(QLocale(QLocale::English)
                     .toString(qulonglong(fs::file_size(folder_ / "cli-intro"))));
    QCOMPARE(size->text(), expected);
    QVERIFY(size->toolTip().contains(QStringLiteral("texture operations")));
    // An edit is measured again; the report shows the parts. (Clearing a scene: an empty scene
    // added can pack to the same byte count.)
    dialogs_->confirmAnswer = true;
    run(command::kClearScene);
    QTRY_VERIFY_WITH_TIMEOUT(size->text() != expected, 30000);
    run(command::kIntroSize);
    auto* report = window_->findChild<QDialog*>(QStringLiteral("introSizeReport"));
    QVERIFY(report && report->isVisible());
    QTRY_VERIFY_WITH_TIMEOUT(
        report->findChild<QTextBrowser*>()->toPlainText().contains(QStringLiteral("music")), 30000);
  }

  void workKeptAtASignalIsOfferedAtTheNextStart() {
    const fs::path recovery = folder_ / "recovery";
    QVERIFY(!commands().keepForRecovery(recovery));  // nothing unsaved, nothing kept
    QVERIFY(commands().openPackFile(q(demo_)));
    run(command::kAddScene);
    // A sample made and not saved: samples live in files of their own.
    document_->apply(kSamplesChanged, [](Workspace& w) {
      w.samples.slots[5].count = 1;
      w.samples.slots[5].commands[0].params[0] = 12345;
    });
    QVERIFY(commands().keepForRecovery(recovery));
    QVERIFY(fs::exists(recovery / "recovery.wsc"));

    // The next start: the kept work comes back as the pack it belongs to, unsaved; the files go.
    dialogs_->unsavedAnswers = {UserDialogs::Unsaved::kDiscard};
    run(command::kNewWorkspace);
    document_->apply(kSamplesChanged, [](Workspace& w) { w.samples.slots[5] = {}; });
    QCOMPARE(int(ws().scenes.sceneCount), 1);
    // Closed without an answer (or the program ended meanwhile), the question keeps the work.
    dialogs_->restoreAnswer = UserDialogs::Kept::kLater;
    commands().offerRecovery(recovery);
    QCOMPARE(int(ws().scenes.sceneCount), 1);
    QVERIFY(fs::exists(recovery / "recovery.wsc"));
    QVERIFY(fs::exists(recovery / "recovery.wsp"));
    dialogs_->restoreAnswer = UserDialogs::Kept::kRestore;
    commands().offerRecovery(recovery);
    QCOMPARE(int(ws().scenes.sceneCount), 8);
    QCOMPARE(ws().samples.slots[5].count, 1);
    QCOMPARE(ws().samples.slots[5].commands[0].params[0], 12345);
    QVERIFY(!fs::exists(recovery / "recovery.wsp"));
    QCOMPARE(document_->fileName(), q(demo_));
    QVERIFY(window_->windowTitle().startsWith(QStringLiteral("demo.wsc")));
    QCOMPARE(document_->packFolder(), demo_.parent_path());  // where its music is found
    QVERIFY(window_->isWindowModified());
    QVERIFY(!fs::exists(recovery / "recovery.wsc"));
    // Discarded, it goes too.
    QVERIFY(commands().keepForRecovery(recovery));
    dialogs_->restoreAnswer = UserDialogs::Kept::kDiscard;
    commands().offerRecovery(recovery);
    QVERIFY(!fs::exists(recovery / "recovery.wsc"));
  }

  void theKeysAndMouseAreListedInTheProgram() {
    run(command::kKeysAndMouse);
    auto* keys = window_->findChild<QDialog*>(QStringLiteral("keysAndMouse"));
    QVERIFY(keys && keys->isVisible());
    const QString text = keys->findChild<QTextBrowser*>()->toPlainText();
    for (const char* listed : {"Ctrl+Tab", "Delete", "Shift + drag", "The Texture view", "W"}) {
      QVERIFY2(text.contains(QString::fromLatin1(listed)), listed);
    }
    QVERIFY2(!text.contains(QStringLiteral("Objects and Modifiers")), "only the keys");
  }

  // No browser can be started on this platform: Help shows the manual in the program.
  void helpShowsTheManualWhereNoBrowserCan() {
    run(command::kHelp);
    QVERIFY(dialogs_->warnings.isEmpty());
    auto* manual = window_->findChild<QDialog*>(QStringLiteral("manual"));
    QVERIFY(manual && manual->isVisible());
    const QString text = manual->findChild<QTextBrowser*>()->toPlainText();
    QVERIFY(text.contains(QStringLiteral("The track and its music")));
  }

  void aDoubleClickOnTheWorkAreaLoadsAPack() {
    QMdiArea* area = window_->findChild<QMdiArea*>();
    QVERIFY(area);
    dialogs_->files = {q(demo_)};
    // The lower right corner of the work area is free of windows.
    QTest::mouseDClick(area->viewport(), Qt::LeftButton, {},
                       area->viewport()->rect().bottomRight() - QPoint(5, 5));
    QCOMPARE(document_->fileName(), q(demo_));
  }

  void changesAreNotLostWithoutAQuestion() {
    run(command::kAddScene);
    QVERIFY(window_->isWindowModified());
    dialogs_->files = {q(demo_)};
    run(command::kLoadPack);  // the question is cancelled
    QCOMPARE(dialogs_->unsavedQuestions, 1);
    QCOMPARE(ws().scenes.sceneCount, 2);
    // Quitting asks too, and Cancel keeps the window.
    QVERIFY(!window_->close());
    dialogs_->unsavedAnswers = {UserDialogs::Unsaved::kSave};
    dialogs_->files = {q(folder_ / "kept.wsc")};
    QVERIFY(window_->close());
    // Save saves before quitting.
    QVERIFY(fs::exists(folder_ / "kept.wsc"));
  }

  void schemesStoreWhereTheWindowsStand() {
    QMdiSubWindow* view = window_->findChild<QMdiSubWindow*>(QStringLiteral("window32820"));
    QMdiSubWindow* tracker = window_->findChild<QMdiSubWindow*>(QStringLiteral("window32829"));
    QVERIFY(view && tracker);
    view->setGeometry(40, 30, 500, 400);
    run(command::kOpenedWindows);
    run(command::kSaveScheme);
    QCOMPARE(fs::file_size(folder_ / "config" / "winpos1.wwp"), 224u);
    view->setGeometry(0, 0, 300, 200);
    run(command::kWindowTracker);
    QVERIFY(!tracker->isVisible());
    QVERIFY(!window_->action(command::kWindowTracker)->isChecked());
    run(command::kZoomedWindows);
    activate();
    QTest::keyClick(window_.get(), Qt::Key_F1);
    QCOMPARE(view->geometry(), QRect(40, 30, 500, 400));
    QVERIFY(tracker->isVisible());
    QVERIFY(window_->action(command::kWindowTracker)->isChecked());
    QVERIFY(window_->action(command::kOpenedWindows)->isChecked());

    // A scheme file cut short is refused with a message, and nothing moves.
    std::ofstream(folder_ / "config" / "winpos2.wwp", std::ios::binary) << std::string(100, 'x');
    view->setGeometry(5, 5, 400, 300);
    QTest::keyClick(window_.get(), Qt::Key_F2);
    QCOMPARE(dialogs_->warnings.size(), 1);
    QCOMPARE(view->geometry(), QRect(5, 5, 400, 300));
  }

  void theFirstStartTilesEveryWindowAndASavedSchemeOneComesBack() {
    const QList<QMdiSubWindow*> windows = window_->findChild<QMdiArea*>()->subWindowList();
    QCOMPARE(windows.size(), 8);
    const QRect area = window_->findChild<QMdiArea*>()->viewport()->rect();
    QTRY_VERIFY(std::all_of(windows.begin(), windows.end(),
                            [](QMdiSubWindow* w) { return w->isVisible(); }));
    for (QMdiSubWindow* w : windows) {
      QVERIFY2(area.contains(w->geometry()), qPrintable(w->windowTitle()));
      for (QMdiSubWindow* other : windows) {
        QVERIFY2(w == other || !w->geometry().intersects(other->geometry()),
                 qPrintable(w->windowTitle() + QStringLiteral(" / ") + other->windowTitle()));
      }
    }
    // Scheme 1 saved with the 3D view elsewhere is where the next start puts it.
    QMdiSubWindow* view = window_->findChild<QMdiSubWindow*>(QStringLiteral("window32820"));
    view->setGeometry(50, 40, 420, 330);
    run(command::kSaveScheme);
    MainWindow next(*document_, *device_, sound_, *dialogs_, folder_ / "config");
    next.resize(1280, 800);
    next.show();
    QMdiSubWindow* nextView = next.findChild<QMdiSubWindow*>(QStringLiteral("window32820"));
    QTRY_COMPARE(nextView->geometry(), QRect(50, 40, 420, 330));
  }

  void zoomedDialogsCollapseUnlessFocusedOrPinned() {
    QMdiSubWindow* objects = window_->findChild<QMdiSubWindow*>(QStringLiteral("window32826"));
    QMdiSubWindow* modifiers = window_->findChild<QMdiSubWindow*>(QStringLiteral("window32827"));
    QVERIFY(objects && modifiers);
    objects->setGeometry(900, 200, 300, 330);
    run(command::kZoomedWindows);
    run(command::kSaveScheme);  // the full sizes come from the scheme
    run(command::kLoadScheme);
    QCOMPARE(objects->height(), 100);
    QCOMPARE(modifiers->size(), QSize(86, 237));
    objects->mdiArea()->setActiveSubWindow(objects);
    QCOMPARE(objects->size(), QSize(300, 330));
    objects->mdiArea()->setActiveSubWindow(modifiers);
    QCOMPARE(objects->height(), 100);
    // The minimize button pins: a pinned dialog keeps its full size without the focus.
    objects->setWindowState(Qt::WindowMinimized);
    QVERIFY(!objects->isMinimized());
    objects->mdiArea()->setActiveSubWindow(modifiers);
    QCOMPARE(objects->size(), QSize(300, 330));
  }

  void aMergedWorkspaceHasNoFileToOverwrite() {
    QVERIFY(commands().openPackFile(q(demo_)));
    const int scenes = ws().scenes.sceneCount;
    dialogs_->files = {q(demo_)};
    run(command::kMergePacks);
    QCOMPARE(int(ws().scenes.sceneCount), 2 * scenes);
    QCOMPARE(document_->fileName(), QString());
    QVERIFY(window_->isWindowModified());  // the merge is in no file yet
    QVERIFY(window_->action(command::kSelectScene0 + 2 * scenes - 1) != nullptr);
    QCOMPARE(dialogs_->informations.size(), 1);
    // Ctrl+S asks for a name instead of writing over the pack that was chosen.
    dialogs_->files = {};
    run(command::kSavePack);
    QVERIFY(dialogs_->warnings.isEmpty());
    QCOMPARE(document_->fileName(), QString());
  }

  void theViewShowsTheFrameLoopsPicture() {
    QVERIFY(commands().openPackFile(q(demo_)));
    // The demo's objects move with the animation clock: both pictures are taken at clock 0, which
    // the view's A key holds.
    QTest::keyClick(&window_->view3d(), Qt::Key_A);
    QVERIFY(ws().clock.frozen);
    window_->view3d().renderFrame();
    QCOMPARE(runCli("render " + demo_.string() + " --clock 0 -o " + (folder_ / "cli.png").string()),
             0);
    QImage expected(q(folder_ / "cli.png"));
    QVERIFY(!expected.isNull());
    QCOMPARE(window_->view3d().picture().convertToFormat(QImage::Format_RGB32),
             expected.convertToFormat(QImage::Format_RGB32));
  }
};

}  // namespace
}  // namespace wf::app

QTEST_MAIN(wf::app::MainWindowTest)
#include "main_window_test.moc"
