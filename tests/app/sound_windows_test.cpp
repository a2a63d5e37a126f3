// The Tracker and Sample generator windows driven as a user drives them, on Qt's offscreen
// platform with SDL's dummy sound driver: row edits and their undo, playback that gives the scenes
// back, music that plays or is reported, and a sound made from an empty sample and saved.

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <filesystem>

#include "app/document.h"
#include "app/sample_window.h"
#include "app/scripted_dialogs.h"
#include "app/tracker_window.h"
#include "audio/sound_system.h"
#include "audio/test_module.h"
#include "base/file_io.h"
#include "geometry/scene.h"
#include "pack/complex_pack.h"

namespace wf::app {
namespace {

namespace fs = std::filesystem;

QString q(const fs::path& path) {
  return QString::fromStdString(path.string());
}

// One object runs all the tests, so the sound system opened with it is shared, while init() gives
// each test a fresh folder, document, dialogs and pair of windows. Tests act through the windows
// and check the document's workspace; playback moves only when a test calls frame() with a time,
// which keeps the slides independent of the machine's speed.
class SoundWindowsTest : public QObject {
  Q_OBJECT

 private:
  // Owns the folder on disk: replacing or destroying the object removes it and the packs, tunes
  // and waves in it.
  std::unique_ptr<QTemporaryDir> temporary_;
  fs::path folder_;
  audio::SoundSystem sound_ = audio::SoundSystem::open();
  std::unique_ptr<Document> document_;
  std::unique_ptr<ScriptedDialogs> dialogs_;
  // Declared after the document and the dialogs they are built on, so that they are also destroyed
  // before them.
  std::unique_ptr<TrackerWindow> tracker_;
  std::unique_ptr<SampleWindow> samples_;

  const Workspace& ws() const { return document_->workspace(); }
  // Looks a control up by type and object name. A missing one ends the whole run through qFatal,
  // so callers use the result without a null check.
  template <typename W>
  W* find(QWidget* window, const QString& name) {
    W* w = window->findChild<W*>(name);
    if (!w) qFatal("no control %s", qPrintable(name));
    return w;
  }
  void click(QWidget* window, const QString& name) {
    QTest::mouseClick(find<QPushButton>(window, name), Qt::LeftButton);
  }
  // visualItemRect() is in viewport coordinates, so the click goes to the viewport and not to the
  // list. The row has to be scrolled into view first, or its centre lies outside what can be
  // clicked. With `twice`, a double click follows the single one.
  void clickItem(QListWidget* list, int row, bool twice = false) {
    const QRect at = list->visualItemRect(list->item(row));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at.center());
    if (twice) QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at.center());
  }
  // Ctrl+A makes the first key replace the old text, and Return commits what was typed. The text
  // arrives key by key, so a field may store values on the way: "255" passes through 2 and 25.
  void type(QWidget* field, const QString& text) {
    field->setFocus();
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(field, text);
    QTest::keyClick(field, Qt::Key_Return);
  }
  QListWidget* rows() { return find<QListWidget>(tracker_.get(), QStringLiteral("trackerRows")); }
  // One frame of playback as the frame loop runs it.
  PlaybackState frame(double now) {
    // The state from advance() has to be handed to the window, which draws its title and current
    // row from it.
    Workspace& w = document_->frameWorkspace();
    const PlaybackState state = w.tracker.advance(w.trackerTargets(), now);
    tracker_->showPlayback(state);
    return state;
  }

 private Q_SLOTS:
  void init() {
    // A failed check in init() keeps the test function from running, so no test goes on to use a
    // sound output that did not open.
    QVERIFY2(sound_.output, sound_.problem.c_str());
    temporary_ = std::make_unique<QTemporaryDir>();
    folder_ = temporary_->path().toStdString();
    document_ = std::make_unique<Document>(std::make_unique<Workspace>(), folder_ / "undo");
    dialogs_ = std::make_unique<ScriptedDialogs>();
    tracker_ = std::make_unique<TrackerWindow>(*document_, *dialogs_, sound_.music.get(), "");
    samples_ = std::make_unique<SampleWindow>(*document_, *dialogs_, sound_.preview.get());
    tracker_->resize(420, 500);
    samples_->resize(380, 760);
    tracker_->show();
    samples_->show();
  }
  // The windows go before the document they work on. The dialogs and the folder stay until the
  // next init() replaces them.
  void cleanup() {
    samples_.reset();
    tracker_.reset();
    document_.reset();
  }

  void aRowIsEditedByListBoxAndFieldsAndEachActionUndoesAlone() {
    clickItem(rows(), 12);
    QCOMPARE(ws().track.editedRow, 12);
    auto* command = find<QComboBox>(tracker_.get(), QStringLiteral("trackerCommand"));
    command->setFocus();
    // Two separate key presses, from the empty command over SetScn to SetCam. Each is its own step
    // of undo, which the last two undos below rely on.
    QTest::keyClick(command, Qt::Key_Down);
    QTest::keyClick(command, Qt::Key_Down);
    QCOMPARE(ws().track.rows[12].command, kCmdSetCam);
    // The fields say what the chosen command does with them.
    QVERIFY(find<QSpinBox>(tracker_.get(), QStringLiteral("trackerP1"))
                ->toolTip()
                .contains(QStringLiteral("camera slot")));
    QVERIFY(find<QSpinBox>(tracker_.get(), QStringLiteral("trackerP2"))
                ->toolTip()
                .contains(QStringLiteral("not used")));
    type(find<QSpinBox>(tracker_.get(), QStringLiteral("trackerP1")), QStringLiteral("3"));
    QCOMPARE(rows()->item(12)->text(), QStringLiteral(" 0012\tSetCam\t3,0,0,0"));
    // P2 is not used by SetCam, yet it can still be typed and is stored.
    type(find<QSpinBox>(tracker_.get(), QStringLiteral("trackerP2")), QStringLiteral("255"));
    QCOMPARE(ws().track.rows[12].p2, 255);

    // Steps come back newest first: P2, P1, SetCam, then SetScn, after which the row equals a
    // default TrackRow.
    document_->undo();
    QCOMPARE(ws().track.rows[12].p2, 0);  // "255" typed as three keys is one step
    QCOMPARE(ws().track.rows[12].p1, 3);
    document_->undo();
    QCOMPARE(ws().track.rows[12].p1, 0);
    document_->undo();  // each key in the command box chose a command
    QCOMPARE(ws().track.rows[12].command, kCmdSetScn);
    document_->undo();
    QCOMPARE(ws().track.rows[12], TrackRow{});
    QCOMPARE(rows()->item(12)->text(), QStringLiteral(" 0012\t.......\t0,0,0,0"));
  }

  void rowEditsFollowTheirRulesAndUndo() {
    Track& track = document_->frameWorkspace().track;
    // P1 marks each row with its number, so a moved row can be recognised. It holds one byte, so
    // row 999 gets 999 % 256 = 231.
    for (int r : {0, 1, 2, 999}) track.rows[r] = {kCmdSetScn, static_cast<uint8_t>(r % 256)};
    clickItem(rows(), 0);
    // Row r moves to row 2r and the rows between become empty: row 1 lands on 2, row 2 on 4, and
    // row 1 itself is left empty. Row 999 would land on 1998, past the end.
    click(tracker_.get(), QStringLiteral("trackerx2"));
    QCOMPARE(ws().track.rows[2].command, kCmdSetScn);
    QCOMPARE(ws().track.rows[4].p1, 2);
    QCOMPARE(ws().track.rows[1].command, kCmdEmpty);
    QCOMPARE(ws().track.rows[999].command, kCmdEmpty);  // old rows from 500 on are dropped
    document_->undo();
    QCOMPARE(ws().track.rows[1].p1, 1);
    QCOMPARE(ws().track.rows[999].command, kCmdSetScn);

    // Row 999 must be visible before clickItem() can hit it.
    rows()->scrollToBottom();
    clickItem(rows(), 999);
    click(tracker_.get(), QStringLiteral("trackerdel"));
    QCOMPARE(ws().track.rows[999].command, kCmdSetScn);  // deleting row 999 changes nothing
    // Inserting at the last row pushes its command off the end. Row 998 was empty and must stay
    // so: nothing moves towards the start.
    click(tracker_.get(), QStringLiteral("trackerins"));
    QCOMPARE(ws().track.rows[999].command, kCmdEmpty);
    QCOMPARE(ws().track.rows[998].command, kCmdEmpty);
    document_->undo();
    QCOMPARE(ws().track.rows[999].command, kCmdSetScn);
  }

  void anEditDuringPlaybackStopsItFirstAndIsKept() {
    // Row 0 slides object 0 towards object 1 at x = 640, and row 4 stops it. The slide therefore
    // spans four rows.
    document_->apply(kObjectsChanged | kTrackChanged | kSelectionChanged, [](Workspace& w) {
      createObject(w.scenes, kSphere);
      createObject(w.scenes, kSphere);
      w.scenes.current().objects[1].x = 640;
      w.track.rows[0] = {kCmdSldObj, 0, 1, 0, 0};
      w.track.rows[4] = {kCmdStopObj, 0};
    });
    clickItem(rows(), 0);
    // Set up before Play is clicked so that it counts both changes, the start and the stop; hence
    // the 2 below.
    QSignalSpy playback(document_.get(), &Document::playbackChanged);
    click(tracker_.get(), QStringLiteral("trackerPlay"));
    QVERIFY(document_->playing());
    // Frames at the times rows 0, 1 and 2 begin, counted from when playback began (a busy
    // machine may take a while between the click and the first frame).
    const double start = ws().tracker.playbackStart();
    // A row lasts 512 units of time, so row 2 begins at start + 1024. That is half of the four-row
    // slide, and an even slide would have reached 320 of 640.
    for (int row = 0; row <= 2; ++row) frame(start + row * 512);
    QCOMPARE(rows()->currentRow(), 2);  // the list follows the playing row
    // On its way from 0 to 640.
    const int x = ws().scenes.current().objects[0].x;
    QVERIFY2(x >= 320 && x < 640, qPrintable(QString::number(x)));
    QCOMPARE(tracker_->title(), QStringLiteral("Tracker (timeline)"));

    // The edit has to stop playback, put the scenes back and then change the track, in that order;
    // restoring after the change could lose it. It applies to row 2, where playback stood, and not
    // to row 0, which was clicked before.
    click(tracker_.get(), QStringLiteral("trackerclr"));  // an edit while playing
    QVERIFY(!document_->playing());
    QCOMPARE(playback.size(), 2);
    QCOMPARE(ws().scenes.current().objects[0].x, 0);  // the scenes as before playback
    QCOMPARE(ws().track.editedRow, 2);                // where playback stopped
    QCOMPARE(ws().track.rows[2].command, kCmdEmpty);
    QCOMPARE(ws().track.rows[0].command, kCmdSldObj);  // the clear hit row 2 and stayed
  }

  // The fields follow the playing row and say so; a value typed then goes to the row the fields
  // showed, with that row's other values, and reaches the saved pack so.
  void aValueTypedDuringPlaybackGoesToTheRowTheFieldsShow() {
    document_->apply(kTrackChanged, [](Workspace& w) {
      w.track.rows[3] = {kCmdSldCam, 0, 1, 0, 0};
      w.track.rows[11] = {kCmdSetCam, 5, 6, 8, 9};
    });
    clickItem(rows(), 3);
    click(tracker_.get(), QStringLiteral("trackerPlay"));
    const double start = ws().tracker.playbackStart();
    // Playback starts at the clicked row 3, so times count from there: row 11 begins 8 * 512 =
    // 4096 after the start.
    for (int row = 3; row <= 11; ++row) frame(start + (row - 3) * 512);
    QCOMPARE(rows()->currentRow(), 11);
    QCOMPARE(find<QLabel>(tracker_.get(), QStringLiteral("trackerFieldsRow"))->text(),
             QStringLiteral("playing 0011"));
    auto* p4 = find<QSpinBox>(tracker_.get(), QStringLiteral("trackerP4"));
    QCOMPARE(p4->value(), 9);
    // The typed value must land in row 11, whose 9 the field was showing, and not in row 3, where
    // editing stood before Play.
    type(p4, QStringLiteral("7"));
    QVERIFY(!document_->playing());
    QCOMPARE(ws().track.editedRow, 11);

    QVERIFY(document_->savePack(q(folder_ / "typed.wsc")).ok);
    // Reading the pack into a second workspace checks what was written to disk, not what the
    // document holds in memory.
    auto saved = std::make_unique<Workspace>();
    const FileContents file = readWholeFile(folder_ / "typed.wsc");
    QVERIFY(file.ok);
    readPack(*saved, file.bytes);
    QCOMPARE(saved->track.rows[11], (TrackRow{kCmdSetCam, 5, 6, 8, 7}));
    QCOMPARE(saved->track.rows[3], (TrackRow{kCmdSldCam, 0, 1, 0, 0}));
    QCOMPARE(find<QLabel>(tracker_.get(), QStringLiteral("trackerFieldsRow"))->text(),
             QStringLiteral("row 0011"));
  }

  void musicPlaysBesideThePackOrIsReported() {
    // Saving first gives the pack a place on disk; the tune is then written to the same folder and
    // can be stored by its bare name.
    QVERIFY(document_->savePack(q(folder_ / "demo.wsc")).ok);
    test::TestModule module;
    QVERIFY(writeFileAtomically(folder_ / "tune.mod", test::writeTestModule(module)).ok);
    // The scripted answer must be queued before the click: with an empty queue the file dialog
    // returns an empty name.
    dialogs_->files.push_back(q(folder_ / "tune.mod"));
    click(tracker_.get(), QStringLiteral("trackerChooseSound"));
    QCOMPARE(ws().track.soundName(), "tune.mod");  // stored beside the pack, as a bare name
    QCOMPARE(find<QLineEdit>(tracker_.get(), QStringLiteral("trackerSound"))->text(),
             QStringLiteral("tune.mod"));

    QSignalSpy titles(tracker_.get(), &TrackerWindow::titleChanged);
    click(tracker_.get(), QStringLiteral("trackerPlayWithMusic"));
    QVERIFY(dialogs_->warnings.isEmpty());
    QVERIFY(document_->playing());
    // The music runs in real time, so this polls while events are handled. The first half guards
    // the second, as there may be no position yet.
    QTRY_VERIFY(sound_.music->position() && sound_.music->position()->row > 3);
    frame(document_->frameTime());
    QVERIFY(tracker_->title().startsWith(QStringLiteral("Tracker: pos/row ")));
    QVERIFY(!tracker_->title().contains(QStringLiteral("65535")));
    click(tracker_.get(), QStringLiteral("trackerStop"));
    QCOMPARE(tracker_->title(), QStringLiteral("Tracker (timeline)"));
    QVERIFY(!sound_.music->position());

    // The file exists but is a pack, so this reaches the check of its contents and not the case of
    // a missing file.
    type(find<QLineEdit>(tracker_.get(), QStringLiteral("trackerSound")),
         QStringLiteral("demo.wsc"));
    click(tracker_.get(), QStringLiteral("trackerPlayWithMusic"));
    QCOMPARE(dialogs_->warnings.size(), 1);
    QVERIFY(dialogs_->warnings[0].contains(QStringLiteral("not module music")));
    QVERIFY(document_->playing());  // silent, but playing
    frame(document_->frameTime());
    QCOMPARE(tracker_->title(), QStringLiteral("Tracker: no music"));
    click(tracker_.get(), QStringLiteral("trackerStop"));
  }

  void aSoundIsMadeFromAnEmptySampleAndSaved() {
    SampleWindow* w = samples_.get();
    auto* commands = find<QListWidget>(w, QStringLiteral("ctl1225"));
    auto* operations = find<QListWidget>(w, QStringLiteral("ctl1226"));
    // Nothing to delete or move in an empty sample; "+" has no command to change.
    for (const char* name : {"ctl1219", "ctl1230", "ctl1231", "ctl1031"})
      click(w, QString::fromLatin1(name));
    QCOMPARE(ws().samples.current().count, 0);

    auto* add = find<QPushButton>(w, QStringLiteral("ctl1218"));
    // Taken in window coordinates before the operation changes, to compare once the new parameter
    // rows are laid out.
    const QPoint addAt = add->mapTo(w, QPoint(0, 0));
    click(w, QStringLiteral("ctl1218"));  // Add
    QCOMPARE(commands->item(0)->text(), QStringLiteral("00:Sinus(0,0,0)"));
    // The operation's constant serves as its row in the list. A single click changes the selected
    // command and gives it that operation's starting values.
    clickItem(operations, kSaw);
    QApplication::processEvents();                 // the layout follows the rows shown
    QCOMPARE(add->mapTo(w, QPoint(0, 0)), addAt);  // the parameter rows move no button
    QCOMPARE(commands->item(0)->text(), QStringLiteral("00:Saw(440,255,0)"));
    click(w, QStringLiteral("ctl1031"));  // "+" of the frequency
    QCOMPARE(ws().samples.current().commands[0].params[0], 441);
    // A value past the upper limit is cut to 1760, and the field is rewritten to show what was
    // stored.
    type(find<QLineEdit>(w, QStringLiteral("ctl1205")), QStringLiteral("99999"));
    QCOMPARE(ws().samples.current().commands[0].params[0], 1760);
    QCOMPARE(find<QLineEdit>(w, QStringLiteral("ctl1205"))->text(), QStringLiteral("1760"));
    // Text that is no number is stored as 0.
    type(find<QLineEdit>(w, QStringLiteral("ctl1206")), QStringLiteral("loud"));
    QCOMPARE(ws().samples.current().commands[0].params[1], 0);
    type(find<QLineEdit>(w, QStringLiteral("ctl1206")), QStringLiteral("200"));
    QVERIFY(!find<QLineEdit>(w, QStringLiteral("ctl1210"))->isVisible());  // Saw has three

    // clickItem() sends a single click first, which on its own changes the selected command, as
    // with Saw above. The Saw must still come out as 1760,200,0, with Reverse added as command 01.
    // The list shows the newest command on top.
    clickItem(operations, kReverse, true);  // a double click adds the operation
    QCOMPARE(ws().samples.current().count, 2);
    QCOMPARE(commands->item(0)->text(), QStringLiteral("01:Reverse()"));
    QCOMPARE(commands->item(1)->text(), QStringLiteral("00:Saw(1760,200,0)"));
    QVERIFY(!w->waveform().isNull());

    // The answers are taken in the order of the two clicks below: the sample's name first, then
    // the wave's.
    dialogs_->files = {q(folder_ / "made"), q(folder_ / "made.wav")};
    click(w, QStringLiteral("ctl1234"));  // save sample: the extension is appended
    click(w, QStringLiteral("ctl1045"));  // save wave
    QCOMPARE(dialogs_->suggestedNames.last(), QStringLiteral("0.wav"));
    // The command-line tool renders the saved sample on its own, so equal bytes show both that the
    // sample file kept every command and that window and tool make the same wave.
    const std::string cli = std::string(WF_CLI) + " sample " + (folder_ / "made.wsm").string() +
                            " -o " + (folder_ / "cli.wav").string();
    QCOMPARE(std::system(cli.c_str()), 0);
    const FileContents ours = readWholeFile(folder_ / "made.wav");
    const FileContents theirs = readWholeFile(folder_ / "cli.wav");
    QVERIFY(ours.ok && theirs.ok);
    // 88,246 bytes. Comparing only the two files would also pass if both were cut short in the
    // same way.
    QCOMPARE(ours.bytes.size(), std::size_t{2 * 44'100 + 46});
    QVERIFY(ours.bytes == theirs.bytes);

    click(w, QStringLiteral("ctl1028"));  // Play, from memory
    QVERIFY(sound_.preview->playing());
    QVERIFY(!fs::exists(fs::current_path() / "template.wav"));
  }

  void samplesAtTheEndsAndTheWaveformView() {
    SampleWindow* w = samples_.get();
    click(w, QStringLiteral("ctl1027"));  // "<" on sample 0
    QCOMPARE(ws().samples.currentSample, 0);
    // From sample 0, 254 clicks reach the last sample; the other six must leave it there without
    // wrapping round.
    for (int k = 0; k < 260; ++k) click(w, QStringLiteral("ctl1029"));
    QCOMPARE(ws().samples.currentSample, 254);
    QCOMPARE(find<QLineEdit>(w, QStringLiteral("ctl1229"))->text(), QStringLiteral("254"));
    auto* zoom = find<QSlider>(w, QStringLiteral("ctl1017"));
    zoom->setValue(160);
    // The zoom counts in 256ths of a frame per column: 160 * 128 + 256 = 20,736, and 20,736 / 256
    // = 81.
    QCOMPARE(w->zoom(), 160 * 128 + 256);  // 81 frames a column
    find<QSlider>(w, QStringLiteral("ctl1024"))->setValue(10);
    // The scroll position depends on the slider and the view's width alone; the zoom set above
    // does not enter into it.
    QCOMPARE(w->scroll(), 10 * 44'100 / SampleWindow::kViewWidth);
  }
};

}  // namespace
}  // namespace wf::app

// Supplies main() with the application object the widgets need, then runs each private slot as a
// test between init() and cleanup().
QTEST_MAIN(wf::app::SoundWindowsTest)
#include "sound_windows_test.moc"
