// The 3D view's keys, mouse and wheel and the Objects and Modifiers windows, driven in the editor
// as a user drives them on Qt's offscreen platform: camera numbers from the camera formulas, picks
// in one and four views, drags by the right units, modifiers from the pop-up menu, the control
// object set by picking, copy and paste, and undo after each kind of edit.

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>
#include <filesystem>

#include "app/command_table.h"
#include "app/document.h"
#include "app/editor_fixture.h"
#include "app/main_window.h"
#include "app/run_cli.h"
#include "app/scripted_dialogs.h"
#include "app/view_3d.h"
#include "audio/sound_system.h"
#include "geometry/modifiers.h"
#include "render/gl_device.h"

namespace wf::app {
namespace {

namespace fs = std::filesystem;

class SceneWindowsTest : public EditorFixture {
  Q_OBJECT

 private:
  const Workspace& ws() const { return document_->workspace(); }
  const Scene& scene() const { return ws().scenes.current(); }
  const CameraSlot& camera() const { return ws().cameras.current; }
  View3d& view() { return window_->view3d(); }
  QWidget* toolWindow(int command) {
    auto* w = window_->findChild<QMdiSubWindow*>(QStringLiteral("window%1").arg(command));
    if (!w) qFatal("no window %d", command);
    return w->widget();
  }
  template <typename W>
  W* control(int window, int id) {
    W* w = toolWindow(window)->findChild<W*>(QStringLiteral("ctl%1").arg(id));
    if (!w) qFatal("no control %d", id);
    return w;
  }
  void click(int window, int id) {
    QTest::mouseClick(control<QPushButton>(window, id), Qt::LeftButton);
  }
  void key(int k, Qt::KeyboardModifiers m = Qt::NoModifier) {
    QTest::keyClick(&view(), Qt::Key(k), m);
  }
  QPoint centre() { return view().pictureRect().center(); }
  void wheel(QWidget* w, QPoint at, int delta, Qt::KeyboardModifiers m = Qt::NoModifier) {
    QWheelEvent e(at, w->mapToGlobal(at), {}, {0, delta}, Qt::NoButton, m, Qt::NoScrollPhase,
                  false);
    QApplication::sendEvent(w, &e);
  }
  // A scene of a sphere at the camera's focus, in the middle of the view, and one far off to the
  // side.
  void twoSpheres() {
    document_->apply(kObjectsChanged | kSelectionChanged, [](Workspace& w) {
      createObject(w.scenes, kSphere);
      createObject(w.scenes, kSphere);
      Scene& s = w.scenes.current();
      s.objects[0].sizeX = s.objects[0].sizeY = s.objects[0].sizeZ = 48;
      s.objects[1].x = 4000;
    });
    view().renderFrame();
  }
  QAction* menuItem(QMenu* menu, int id) {
    auto* a = menu->findChild<QAction*>(QStringLiteral("cmd%1").arg(id));
    if (!a) qFatal("no menu item %d", id);
    return a;
  }

 private Q_SLOTS:
  void init() {
    const QString problem = openEditor(QSize(1500, 950));
    QVERIFY2(problem.isEmpty(), qPrintable(problem));
    view().setFocus();
  }
  void cleanup() { closeEditor(); }

  // One rule for every field: Ctrl+Z and Ctrl+Shift+Z take back the field's own typing while it
  // has some, and the workspace's last step when it has none, as Edit → Undo does.
  void undoKeysReachTheWorkspaceFromAFieldWithNothingOfItsOwn() {
    document_->apply(kObjectsChanged | kSelectionChanged,
                     [](Workspace& w) { createObject(w.scenes, kSphere); });
    auto* x = control<QSpinBox>(command::kWindowObjects, 1089);
    auto* y = control<QSpinBox>(command::kWindowObjects, 1090);
    x->setFocus();
    x->selectAll();
    QTest::keyClicks(x, QStringLiteral("123"));
    QCOMPARE(int(scene().objects[0].x), 123);
    y->setFocus();
    QVERIFY(y->hasFocus());
    QTest::keyClick(y, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(int(scene().objects[0].x), 0);
    QTest::keyClick(y, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(int(scene().objects[0].x), 123);

    // A field with typing of its own takes it back itself, and stores what it shows then.
    x->setFocus();
    x->selectAll();
    QTest::keyClicks(x, QStringLiteral("45"));
    QCOMPARE(int(scene().objects[0].x), 45);
    QTest::keyClick(x, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(x->text(), QStringLiteral("123"));
    QCOMPARE(int(scene().objects[0].x), 123);
    QVERIFY(document_->canRedo() == false);
  }

  void theKeysFlyTheCameraAndKeepItsSlots() {
    // Three repeats of Right at angle 0 travel 10 + 10.5 + 11.025 along x.
    QTest::keyPress(&view(), Qt::Key_Right);
    QTest::keyPress(&view(), Qt::Key_Right, Qt::NoModifier, -1);
    QTest::keyPress(&view(), Qt::Key_Right);
    QTest::keyRelease(&view(), Qt::Key_Right);
    QCOMPARE(camera().focusX, 31.525);
    QCOMPARE(camera().aimX, 31.525);
    key(Qt::Key_Up);  // after the release the step is 3 again: up is -y
    QCOMPARE(camera().focusY, -3.0);

    key(Qt::Key_2);
    QCOMPARE(view().angleXz(), 90.0);
    QVERIFY(std::abs(camera().aimX - (camera().focusX + 100)) < 1e-9);
    QVERIFY(std::abs(camera().aimZ - camera().focusZ) < 1e-9);
    view().renderFrame();
    QCOMPARE(view().viewTitle(), QStringLiteral("3d view | angle xz: 90"));
    key(Qt::Key_6);
    QCOMPARE(view().angleXz(), 90.0);
    QCOMPARE(camera(), (CameraSlot{0, 0, 0, 0, 0, 100, 0, 1}));
    key(Qt::Key_1, Qt::ControlModifier);
    QCOMPARE(camera().scale, 255.0 / 64);
    key(Qt::Key_5);
    QCOMPARE(view().viewTitle(), QStringLiteral("3d view : upview"));
    key(Qt::Key_5);
    key(Qt::Key_5);
    QCOMPARE(ws().cameras.viewMode, ViewMode::kNormal);
    QVERIFY2(!document_->modified(), "flying the camera is no change of the pack");

    // "N" keeps the camera in this slot and the next; a slide runs over frames to slot 2.
    key(Qt::Key_N);
    QCOMPARE(ws().cameras.currentSlot, 1);
    QVERIFY(document_->modified());
    key(Qt::Key_7);
    document_->apply(kCamerasChanged, [](Workspace& w) { w.cameras.slots[2].focusX = 640; });
    key(Qt::Key_Down, Qt::ControlModifier);
    QVERIFY(view().sliding());
    for (int i = 0; i < 25 && view().sliding(); ++i) view().renderFrame();
    QVERIFY(!view().sliding());
    QCOMPARE(ws().cameras.currentSlot, 2);
    QCOMPARE(camera().focusX, 640.0);
    QCOMPARE(view().viewTitle(), QStringLiteral("3d view : angle xz: 90 scene:0 camera:2"));
    key(Qt::Key_Left, Qt::ControlModifier);
    QCOMPARE(ws().cameras.currentSlot, 1);
  }

  void spacePicksTheObjectUnderTheCursorInOneAndFourViews() {
    twoSpheres();
    QCOMPARE(int(scene().currentObject), 1);
    QTest::keyPress(&view(), Qt::Key_Space);
    QTest::mouseClick(&view(), Qt::LeftButton, {}, centre());
    QTest::keyRelease(&view(), Qt::Key_Space);
    QCOMPARE(int(scene().currentObject), 0);
    // Empty space keeps the selection.
    document_->selectObject(1);
    QTest::keyPress(&view(), Qt::Key_Space);
    QTest::mouseClick(&view(), Qt::LeftButton, {}, view().pictureRect().topLeft() + QPoint(3, 3));
    QTest::keyRelease(&view(), Qt::Key_Space);
    QCOMPARE(int(scene().currentObject), 1);

    key(Qt::Key_F6);
    view().renderFrame();
    const QRect r = view().pictureRect();
    QTest::keyPress(&view(), Qt::Key_Space);
    QTest::mouseClick(&view(), Qt::LeftButton, {},
                      r.topLeft() + QPoint(r.width() * 3 / 4, r.height() * 3 / 4));
    QTest::keyRelease(&view(), Qt::Key_Space);
    QCOMPARE(int(scene().currentObject), 0);
  }

  void shiftDragMovesTheObjectAndIsOneStepOfUndo() {
    twoSpheres();
    const SceneObject before = scene().objects[1];
    const QPoint from = centre();
    QTest::mousePress(&view(), Qt::LeftButton, Qt::ShiftModifier, from);
    QMouseEvent move(QEvent::MouseMove, QPointF(from + QPoint(30, 20)),
                     view().mapToGlobal(QPointF(from + QPoint(30, 20))), Qt::NoButton,
                     Qt::LeftButton, Qt::ShiftModifier);
    QApplication::sendEvent(&view(), &move);
    QTest::mouseRelease(&view(), Qt::LeftButton, Qt::ShiftModifier, from + QPoint(30, 20));
    // At angle 0 right is -x and down is +y, one unit per pixel.
    QCOMPARE(int(scene().objects[1].x), before.x - 30);
    QCOMPARE(int(scene().objects[1].y), before.y + 20);
    QCOMPARE(int(scene().objects[1].z), before.z);
    QCOMPARE(control<QSpinBox>(command::kWindowObjects, 1089)->value(), before.x - 30);
    document_->undo();
    QCOMPARE(scene().objects[1], before);
    // The menu follows the history: after a new drag there is nothing to redo.
    QVERIFY(window_->action(command::kRedo)->isEnabled());
    QTest::mousePress(&view(), Qt::LeftButton, Qt::ShiftModifier, from);
    QApplication::sendEvent(&view(), &move);
    QTest::mouseRelease(&view(), Qt::LeftButton, Qt::ShiftModifier, from + QPoint(30, 20));
    QVERIFY(!window_->action(command::kRedo)->isEnabled());
    QVERIFY(window_->action(command::kUndo)->isEnabled());
  }

  void modifiersComeFromThePopUpAndTurnWithTheWheel() {
    twoSpheres();
    click(command::kWindowModifiers, 1113);
    QCOMPARE(int(scene().modifiers[1].count), 1);
    // The plain right click opens the whole kinds menu; "twist y" is in "form", "twist/bend".
    QTest::mouseClick(&view(), Qt::RightButton, {}, centre());
    QTRY_VERIFY(QApplication::activePopupWidget());
    auto* popup = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    QVERIFY(popup);
    menuItem(popup, 32920)->trigger();
    popup->close();
    QCOMPARE(int(scene().modifiers[1].entries[0].kind), int(kModTwistY));
    QCOMPARE(control<QListWidget>(command::kWindowModifiers, 1201)->item(0)->text(),
             QStringLiteral("0   twist y"));
    // "S" marks its button and opens the selection page; "invert" is kind 43.
    click(command::kWindowModifiers, 1196);
    QCOMPARE(control<QPushButton>(command::kWindowModifiers, 1196)->text(),
             QStringLiteral("\u2022S\u2022"));
    popup = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    QVERIFY(popup);
    menuItem(popup, 32844)->trigger();
    popup->close();
    QCOMPARE(int(scene().modifiers[1].entries[0].kind), 43);
    // Ctrl+Tab in the view is the previous kind, not the work area's window cycling.
    view().setFocus();
    key(Qt::Key_Tab, Qt::ControlModifier);
    QCOMPARE(int(scene().modifiers[1].entries[0].kind), 42);
    key(Qt::Key_Tab);
    QCOMPARE(int(scene().modifiers[1].entries[0].kind), 43);

    // One notch turns p2 by 7.5, kept whole; with Shift p1; with Ctrl and Shift over the p1 field
    // it goes up by 1000 and stops at 127.
    const int p2 = scene().modifiers[1].entries[0].p2;
    wheel(&view(), centre(), 120);
    QCOMPARE(int(scene().modifiers[1].entries[0].p2), p2 + 7);
    wheel(&view(), centre(), 120, Qt::ShiftModifier);
    QCOMPARE(int(scene().modifiers[1].entries[0].p1), 7);
    auto* p1 = control<QSpinBox>(command::kWindowModifiers, 1105);
    p1->setFocus();
    wheel(p1, QPoint(5, 5), 120, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(int(scene().modifiers[1].entries[0].p1), 127);
    QCOMPARE(p1->value(), 127);

    // A left double click adds a copy behind; a right double click deletes; both undo.
    view().setFocus();
    QTest::mouseDClick(&view(), Qt::LeftButton, {}, centre());
    QCOMPARE(int(scene().modifiers[1].count), 2);
    // As a user double-clicks: the first press, then the double click; no menu takes it.
    for (int i = 0; i < 2; ++i) {
      QTest::mouseClick(&view(), Qt::RightButton, {}, centre());
      QTest::mouseDClick(&view(), Qt::RightButton, {}, centre());
    }
    QCOMPARE(int(scene().modifiers[1].count), 0);
    QTest::qWait(QApplication::doubleClickInterval() + 50);
    QVERIFY(!QApplication::activePopupWidget());
    document_->undo();
    QCOMPARE(int(scene().modifiers[1].count), 1);
    QCOMPARE(int(scene().modifiers[1].entries[0].p1), 127);
  }

  void fieldsShowStoredValuesAndStoreOnlyWhatIsTyped() {
    twoSpheres();
    // Values no field could type: a far modifier centre and p2, a position past ±32,000.
    click(command::kWindowModifiers, 1113);
    document_->apply(kModifiersChanged | kObjectsChanged, [](Workspace& w) {
      Scene& s = w.scenes.current();
      s.modifiers[1].entries[0].x = 20000;
      s.modifiers[1].entries[0].p2 = 32767;
      s.objects[1].z = -32500;
      s.objects[1].sizeX = 32700;
    });
    QCOMPARE(control<QSpinBox>(command::kWindowModifiers, 1109)->value(), 20000);
    QCOMPARE(control<QSpinBox>(command::kWindowObjects, 1091)->value(), -32500);
    QCOMPARE(control<QSpinBox>(command::kWindowObjects, 1007)->value(), 32700);
    QCOMPARE(control<QPushButton>(command::kWindowObjects, 1076)->text(), QStringLiteral("[x]"));

    const auto typeInto = [](QSpinBox* field, const QString& text) {
      field->setFocus();
      field->selectAll();
      QTest::keyClicks(field, text);
      QTest::keyClick(field, Qt::Key_Return);
    };
    // Typing p1 leaves the centre and p2 as they are; -129 is no p1, and its prefix -12 stays
    // unstored too.
    auto* p1 = control<QSpinBox>(command::kWindowModifiers, 1105);
    typeInto(p1, QStringLiteral("5"));
    typeInto(p1, QStringLiteral("-129"));
    const Modifier& m = scene().modifiers[1].entries[0];
    QCOMPARE(int(m.p1), 5);
    QCOMPARE(p1->value(), 5);
    QCOMPARE(int(m.x), 20000);
    QCOMPARE(int(m.p2), 32767);
    // Typing x of the object leaves its far z; 20000 is no coeff and leaves no 2000 behind.
    typeInto(control<QSpinBox>(command::kWindowObjects, 1089), QStringLiteral("77"));
    QCOMPARE(int(scene().objects[1].x), 77);
    QCOMPARE(int(scene().objects[1].z), -32500);
    auto* coeff = control<QSpinBox>(command::kWindowObjects, 1156);
    typeInto(coeff, QStringLiteral("19999"));
    typeInto(coeff, QStringLiteral("20000"));
    QCOMPARE(int(scene().clones[1].coeff1), 19999);
    QCOMPARE(coeff->value(), 19999);

    // The wheel with the left button held sets both grid fields, as one step of undo.
    auto* gridU = control<QSpinBox>(command::kWindowObjects, 1004);
    const int gridV = scene().objects[1].gridV, gridUBefore = scene().objects[1].gridU;
    QTest::mousePress(gridU, Qt::LeftButton);
    QVERIFY(QApplication::mouseButtons() & Qt::LeftButton);
    wheel(gridU, QPoint(5, 5), 120, Qt::ControlModifier);
    QTest::mouseRelease(gridU, Qt::LeftButton);
    QCOMPARE(int(scene().objects[1].gridU), int(scene().objects[1].gridV));
    QVERIFY(scene().objects[1].gridV != gridV);
    document_->undo();
    QCOMPARE(int(scene().objects[1].gridV), gridV);
    QCOMPARE(int(scene().objects[1].gridU), gridUBefore);
    QCOMPARE(int(scene().objects[1].x), 77);
  }

  void thePictureKeepsItsShapeInAWideViewAndPicksWhereItIsShown() {
    twoSpheres();
    view().parentWidget()->resize(900, 300);
    const QRect r = view().pictureRect();
    QVERIFY(std::abs(r.width() * 3 - r.height() * 4) <= 4);
    QVERIFY(r.left() > 0);
    document_->selectObject(1);
    QTest::keyPress(&view(), Qt::Key_Space);
    QTest::mouseClick(&view(), Qt::LeftButton, {}, r.center());
    QTest::keyRelease(&view(), Qt::Key_Space);
    QCOMPARE(int(scene().currentObject), 0);
  }

  void theControlObjectIsSetByPicking() {
    twoSpheres();
    click(command::kWindowObjects, 1028);
    QTest::mouseClick(&view(), Qt::LeftButton, {}, centre());
    QCOMPARE(int(scene().objects[1].controlObject), 0);
    QCOMPARE(int(scene().objects[1].controlMode), int(kLocCS));
    QCOMPARE(int(scene().currentObject), 1);
    QCOMPARE(control<QPushButton>(command::kWindowObjects, 1029)->text(), QStringLiteral("*locCS"));
    QVERIFY(control<QPushButton>(command::kWindowObjects, 1031)->isVisible());
    document_->undo();
    QCOMPARE(int(scene().objects[1].controlMode), int(kNoControl));
  }

  void copyAndPasteAndTheObjectFieldsUndoOneActionAtATime() {
    twoSpheres();
    key(Qt::Key_C, Qt::ControlModifier);
    key(Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(int(scene().objectCount), 3);
    QCOMPARE(scene().objects[2], scene().objects[1]);
    QCOMPARE(int(scene().currentObject), 2);
    QCOMPARE(control<QListWidget>(command::kWindowObjects, 1233)->item(0)->text(),
             QStringLiteral("2:sphere"));

    // Typing a position is one step, however many keys it takes.
    auto* x = control<QSpinBox>(command::kWindowObjects, 1089);
    x->setFocus();
    x->selectAll();
    QTest::keyClicks(x, QStringLiteral("-123"));
    QTest::keyClick(x, Qt::Key_Return);
    QCOMPARE(int(scene().objects[2].x), -123);
    // A grid typed past its range is not wrapped: the field keeps what it can hold.
    auto* grid = control<QSpinBox>(command::kWindowObjects, 1004);
    grid->setFocus();
    grid->selectAll();
    QTest::keyClicks(grid, QStringLiteral("300"));
    QTest::keyClick(grid, Qt::Key_Return);
    QCOMPARE(int(scene().objects[2].gridU), grid->value());
    QVERIFY(grid->value() <= 255);
    grid->setValue(250);
    wheel(grid, QPoint(5, 5), 120, Qt::ControlModifier);
    QCOMPARE(int(scene().objects[2].gridU), 255);
    click(command::kWindowObjects, 1084);  // normal: -1 -> 0
    QCOMPARE(int(scene().objects[2].normalMode), 1);

    document_->undo();
    QCOMPARE(int(scene().objects[2].normalMode), 0);
    document_->undo();  // the grid typed, set and turned: edits of one field in a row
    QCOMPARE(scene().objects[2].gridU, scene().objects[1].gridU);
    QCOMPARE(int(scene().objects[2].x), -123);
    document_->undo();
    QCOMPARE(int(scene().objects[2].x), scene().objects[1].x);
    document_->undo();
    QCOMPARE(int(scene().objectCount), 2);
  }

  void aTexturePreviewReachesTheObjectsAtOnce() {
    auto* operations = control<QListWidget>(command::kWindowTextureEditor, 1039);
    operations->scrollToItem(operations->item(kOpPlasm));
    QTest::mouseClick(operations->viewport(), Qt::LeftButton, {},
                      operations->visualItemRect(operations->item(kOpPlasm)).center());
    const TextureStore& store = ws().textures.store;
    const std::vector<uint8_t>& copy = ws().deviceTextures.textures[0].pixels;
    QCOMPARE(store.working.shownStage, 1);
    QCOMPARE(copy.size(), std::size_t{32 * 32 * 4});
    QVERIFY(std::equal(copy.begin(), copy.end(), store.stage(1)));
    QVERIFY(std::any_of(copy.begin(), copy.end(), [](uint8_t b) { return b != 0; }));
  }

  void anEmptySceneOffersNothingToEditUntilAnObjectIsCreated() {
    QCOMPARE(int(scene().objectCount), 0);
    QVERIFY(!control<QSpinBox>(command::kWindowObjects, 1089)->isEnabled());
    QVERIFY(!control<QPushButton>(command::kWindowObjects, 1099)->isEnabled());
    click(command::kWindowObjects, 1082);
    QCOMPARE(int(scene().objectCount), 1);
    QVERIFY(control<QSpinBox>(command::kWindowObjects, 1089)->isEnabled());
    QCOMPARE(control<QComboBox>(command::kWindowObjects, 1072)->currentText(),
             QStringLiteral("sphere"));
  }

  // An object without modifiers shows an empty, disabled entry, not the last object's.
  void anObjectWithoutModifiersShowsNoneOfAnothers() {
    document_->apply(kObjectsChanged | kModifiersChanged | kSelectionChanged, [](Workspace& w) {
      createObject(w.scenes, kSphere);
      createObject(w.scenes, kSphere);
      Scene& s = w.scenes.current();
      s.modifiers[0].count = 1;
      Modifier& m = s.modifiers[0].entries[0];
      m.kind = kModTwistX;
      m.p1 = 77;
    });
    document_->selectObject(0);
    document_->selectModifier(0);
    auto* p1 = control<QSpinBox>(command::kWindowModifiers, 1105);
    QCOMPARE(p1->value(), 77);
    document_->selectObject(1);
    QVERIFY(!p1->isEnabled());
    QCOMPARE(p1->value(), 0);
    QCOMPARE(control<QComboBox>(command::kWindowModifiers, 1100)->currentIndex(), -1);
  }

  void aSceneBuiltByHandRendersAsTheCommandLineRendersItsPack() {
    // A sphere and a torus from the menu, placed by typing and the wheel, a twist from the pop-up.
    window_->runCommand(32787);  // sphere
    window_->runCommand(32800);  // torus
    auto* x = control<QSpinBox>(command::kWindowObjects, 1089);
    x->setFocus();
    x->selectAll();
    QTest::keyClicks(x, QStringLiteral("-300"));
    QTest::keyClick(x, Qt::Key_Return);
    auto* size = control<QSpinBox>(command::kWindowObjects, 1007);
    size->setFocus();
    wheel(size, QPoint(5, 5), 120, Qt::ShiftModifier);
    click(command::kWindowModifiers, 1113);
    view().setFocus();
    QTest::mouseClick(&view(), Qt::RightButton, {}, centre());
    QTRY_VERIFY(QApplication::activePopupWidget());
    auto* popup = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    QVERIFY(popup);
    menuItem(popup, 32919)->trigger();
    popup->close();
    wheel(&view(), centre(), 120, Qt::ShiftModifier);
    key(Qt::Key_3);
    key(Qt::Key_M);  // the view's camera into slot 0, which the command line renders
    view().renderFrame();

    const fs::path pack = folder_ / "built.wsc";
    QVERIFY(document_->savePack(QString::fromStdString(pack.string())).ok);
    QCOMPARE(runCli("render '" + pack.string() + "' -o '" + (folder_ / "cli.png").string() + "'"),
             0);
    QImage expected(QString::fromStdString((folder_ / "cli.png").string()));
    QVERIFY(!expected.isNull());
    QCOMPARE(view().picture().convertToFormat(QImage::Format_RGB32),
             expected.convertToFormat(QImage::Format_RGB32));
  }
};

}  // namespace
}  // namespace wf::app

QTEST_MAIN(wf::app::SceneWindowsTest)
#include "scene_windows_test.moc"
