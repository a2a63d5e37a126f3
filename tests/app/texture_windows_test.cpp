// The Texture editor, the texture view and the Material editor driven as a user drives them, on
// Qt's offscreen platform: a texture made from scratch and compared with what the command-line
// tool makes of its saved script, list edits that keep stage numbers, the view's mapping of
// screen to texture, and a material edited down to its saved line.

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSlider>
#include <QTemporaryDir>
#include <QTest>
#include <QWheelEvent>
#include <cmath>
#include <filesystem>

#include "app/document.h"
#include "app/material_editor.h"
#include "app/run_cli.h"
#include "app/scripted_dialogs.h"
#include "app/texture_editor.h"
#include "app/texture_view.h"
#include "base/file_io.h"
#include "geometry/material_text.h"
#include "texgen/executor.h"
#include "workspace/workspace_files.h"

namespace wf::app {
namespace {

namespace fs = std::filesystem;

class TextureWindowsTest : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<QTemporaryDir> temporary_;
  fs::path folder_;
  std::unique_ptr<Document> document_;
  std::unique_ptr<ScriptedDialogs> dialogs_;
  std::unique_ptr<TextureEditor> editor_;
  std::unique_ptr<TextureView> view_;
  std::unique_ptr<MaterialEditor> materials_;

  const Workspace& ws() const { return document_->workspace(); }
  const TextureStore& store() const { return ws().textures.store; }
  template <typename W>
  W* find(QWidget* window, int id) {
    W* w = window->findChild<W*>(QStringLiteral("ctl%1").arg(id));
    if (!w) qFatal("no control %d", id);
    return w;
  }
  void click(QWidget* window, int id) {
    QTest::mouseClick(find<QPushButton>(window, id), Qt::LeftButton);
  }
  void clickItem(QListWidget* list, int row, bool twice = false) {
    list->scrollToItem(list->item(row));
    const QRect at = list->visualItemRect(list->item(row));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at.center());
    if (twice) QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at.center());
  }
  QListWidget* operations() { return find<QListWidget>(editor_.get(), 1039); }
  QListWidget* commands() { return find<QListWidget>(editor_.get(), 1038); }
  QStringList commandEntries() {
    QStringList entries;
    for (int i = 0; i < commands()->count(); ++i) entries << commands()->item(i)->text();
    return entries;
  }
  // The slider of parameter row 1 moved with the keyboard, as a user nudges it.
  void nudgeFirstSlider(int steps) {
    QSlider* slider = find<QSlider>(editor_.get(), 1044);
    slider->setFocus();
    for (int i = 0; i < steps; ++i) QTest::keyClick(slider, Qt::Key_Left);
    QTest::qWait(40);  // the preview runs once a frame
  }
  // A list put in place as a loaded texture would be.
  void loadList(std::initializer_list<std::pair<int, std::array<int, 7>>> list) {
    document_->apply(kTextureChanged, [&](Workspace& w) {
      TextureStore& s = w.textures.store;
      s.working.commandCount = 1;
      for (const auto& [op, params] : list) {
        TextureCommand& c = s.currentSlot().commands[s.working.commandCount++];
        c.operation = op;
        std::copy(params.begin(), params.end(), c.params.begin());
      }
      regenerate(w.textures, w.random);
    });
  }
  void sendWheel(QWidget* widget, int delta) {
    const QPointF at(widget->width() / 2.0, widget->height() / 2.0);
    QWheelEvent wheel(at, widget->mapToGlobal(at), {}, {0, delta}, Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(widget, &wheel);
  }

 private Q_SLOTS:
  void init() {
    temporary_ = std::make_unique<QTemporaryDir>();
    folder_ = temporary_->path().toStdString();
    document_ = std::make_unique<Document>(std::make_unique<Workspace>(), folder_ / "undo");
    dialogs_ = std::make_unique<ScriptedDialogs>();
    editor_ = std::make_unique<TextureEditor>(*document_, *dialogs_);
    view_ = std::make_unique<TextureView>(*document_, editor_->textureEditing());
    materials_ = std::make_unique<MaterialEditor>(*document_, *dialogs_);
    editor_->resize(300, 640);
    view_->resize(256, 256 + 18);
    materials_->resize(300, 360);
    editor_->show();
    view_->show();
    materials_->show();
  }
  void cleanup() {
    materials_.reset();
    view_.reset();
    editor_.reset();
    document_.reset();
  }

  void aTextureMadeFromScratchIsWhatItsSavedScriptMakes() {
    clickItem(operations(), kOpPlasm);
    QCOMPARE(find<QSlider>(editor_.get(), 1044)->value(), 255);
    QVERIFY(find<QSlider>(editor_.get(), 1044)->isVisible());
    QVERIFY2(!find<QSlider>(editor_.get(), 1042)->isVisible(), "Plasm has four parameters");
    nudgeFirstSlider(5);
    QTRY_COMPARE(store().defaults.defaults(kOpPlasm)[0], 250);
    QCOMPARE(find<QLineEdit>(editor_.get(), 1045)->text(), QStringLiteral("250"));
    click(editor_.get(), 1035);
    QCOMPARE(store().working.commandCount, 2);
    QCOMPARE(store().currentSlot().commands[1].params[0], 250);

    clickItem(operations(), kOpBlur);
    click(editor_.get(), 1035);
    QCOMPARE(commandEntries(), (QStringList{"2Blur", "1Plasm"}));
    QCOMPARE(view_->title(), QStringLiteral("3 texture stage"));

    // Change the first command into "Cells": Blur runs again on it.
    clickItem(commands(), 1);
    click(editor_.get(), 1037);
    QVERIFY(editor_->textureEditing().changingCommand());
    QVERIFY(!find<QPushButton>(editor_.get(), 1040)->isEnabled());
    QCOMPARE(store().working.commandCount, 1);
    clickItem(operations(), kOpCells);
    click(editor_.get(), 1035);
    QVERIFY(!editor_->textureEditing().changingCommand());
    QCOMPARE(commandEntries(), (QStringList{"2Blur", "1Cells"}));
    QVERIFY(document_->modified());

    const fs::path script = folder_ / "made.wtx";
    QVERIFY(saveTextureScript(ws(), script).ok);
    const fs::path canonical = folder_ / "canonical.wtx";
    QCOMPARE(runCli("script '" + script.string() + "' -o '" + canonical.string() + "'"), 0);
    QCOMPARE(readWholeFile(canonical).bytes, readWholeFile(script).bytes);
    const fs::path png = folder_ / "made.png";
    QCOMPARE(runCli("texture '" + script.string() + "' -o '" + png.string() + "'"), 0);
    QImage made(QString::fromStdString(png.string()));
    QVERIFY(!made.isNull());
    made = made.convertToFormat(QImage::Format_ARGB32);
    const uint8_t* last = store().stage(store().working.commandCount - 1);
    for (int y = 0; y < 32; ++y) {
      for (int x = 0; x < 32; ++x) {
        const uint8_t* p = last + 4 * (y * 32 + x);
        QCOMPARE(made.pixel(x, y), qRgba(p[2], p[1], p[0], p[3]));
      }
    }

    // Undo takes the change back, then each command.
    document_->undo();
    QCOMPARE(commandEntries(), (QStringList{"2Blur", "1Plasm"}));
    document_->undo();
    QCOMPARE(commandEntries(), (QStringList{"1Plasm"}));
  }

  void insertAndDeleteKeepTheStagesTheMovedCommandsName() {
    loadList({{kOpPlasm, {255, 0, 255, 0}},
              {kOpCells, {166, 233, 166, 233}},
              {kOpAddSprite, {128, 128, 2, 128, 128}},
              {kOpInvert, {}},
              {kOpMixer, {2, 4, 128, 128, 0}}});
    QCOMPARE(commands()->count(), 5);
    clickItem(commands(), 2);  // command 3
    click(editor_.get(), 1040);
    QCOMPARE(commandEntries(),
             (QStringList{"6Mixer", "5Invert", "4AddSprite", "3Empty", "2Cells", "1Plasm"}));
    QCOMPARE(store().currentSlot().commands[6].params[0], 2);
    QCOMPARE(store().currentSlot().commands[6].params[1], 5);
    QCOMPARE(store().currentSlot().commands[4].params[2], 2);

    clickItem(commands(), 4);  // command 2
    click(editor_.get(), 1031);
    QCOMPARE(commandEntries(),
             (QStringList{"5Mixer", "4Invert", "3AddSprite", "2Empty", "1Plasm"}));
    QCOMPARE(store().currentSlot().commands[5].params[0], 2);
    QCOMPARE(store().currentSlot().commands[5].params[1], 4);

    // Clear All asks; Cancel keeps everything, OK clears, and undo brings the list back.
    dialogs_->confirmAnswer = false;
    click(editor_.get(), 1032);
    QCOMPARE(commands()->count(), 5);
    dialogs_->confirmAnswer = true;
    click(editor_.get(), 1032);
    QCOMPARE(commands()->count(), 0);
    document_->undo();
    QCOMPARE(commands()->count(), 5);
  }

  void aFullListRefusesOkWithAMessage() {
    find<QComboBox>(editor_.get(), 1001)->setCurrentIndex(5);
    Q_EMIT find<QComboBox>(editor_.get(), 1001)->activated(5);
    QCOMPARE(store().working.size, 1024);
    // After each "OK" the list stands on its first header again: the operation is picked anew.
    for (int i = 1; i < maxCommandCount(1024); ++i) {
      editor_->textureEditing().pickOperation(kOpInvert);
      editor_->textureEditing().pressOk();
    }
    QVERIFY(dialogs_->warnings.isEmpty());
    const int full = store().working.commandCount;
    editor_->textureEditing().pickOperation(kOpInvert);
    editor_->textureEditing().pressOk();
    QCOMPARE(store().working.commandCount, full);
    QCOMPARE(dialogs_->warnings.size(), 1);
  }

  void typingTheTextOfAFullListIsRefused() {
    // 254 commands: the entry a "DrwTxt" would type into is past the table.
    document_->apply(kTextureChanged, [](Workspace& w) {
      TextureStore& s = w.textures.store;
      for (int i = 1; i < kCommandEntryCount; ++i) s.currentSlot().commands[i].operation = kOpEmpty;
      s.working.commandCount = kCommandEntryCount;
    });
    editor_->textureEditing().pickOperation(kOpDrwTxt);
    QTest::keyClick(view_.get(), Qt::Key_A);
    QCOMPARE(dialogs_->warnings.size(), 1);
    QCOMPARE(store().working.commandCount, kCommandEntryCount);
  }

  void navigationSizeAndNameFollowTheSlot() {
    click(editor_.get(), 1033);  // "<" on slot 0 stays
    QCOMPARE(store().working.currentSlot, 0);
    auto* name = find<QLineEdit>(editor_.get(), 1199);
    name->setFocus();
    QTest::keyClicks(name, QStringLiteral("\u00c4sky"));
    // A single byte per character, as every list shows it.
    QCOMPARE(store().currentSlot().nameView(), std::string_view("\xc4sky"));
    QCOMPARE(find<QComboBox>(materials_.get(), 1203)->itemText(0), QStringLiteral("\u00c4sky"));
    name->selectAll();
    QTest::keyClicks(name, QStringLiteral("sky"));
    QCOMPARE(store().currentSlot().nameView(), std::string_view("sky"));
    auto* mapBox = find<QComboBox>(materials_.get(), 1203);
    QCOMPARE(mapBox->itemText(0), QStringLiteral("sky"));
    QCOMPARE(mapBox->itemText(1), QStringLiteral("1"));
    clickItem(operations(), kOpPlasm);
    click(editor_.get(), 1035);
    click(editor_.get(), 1034);
    QCOMPARE(store().working.currentSlot, 1);
    QCOMPARE(find<QLineEdit>(editor_.get(), 1000)->text(), QStringLiteral("1"));
    QCOMPARE(commands()->count(), 0);
    click(editor_.get(), 1033);
    QCOMPARE(commandEntries(), (QStringList{"1Plasm"}));
    QCOMPARE(name->text(), QStringLiteral("sky"));

    // Changing a command, then leaving the slot, keeps the commands behind it.
    clickItem(operations(), kOpBlur);
    click(editor_.get(), 1035);
    clickItem(commands(), 1);
    click(editor_.get(), 1037);
    click(editor_.get(), 1034);
    click(editor_.get(), 1033);
    QCOMPARE(commandEntries(), (QStringList{"2Blur", "1Plasm"}));
  }

  void theViewSamplesAndMapsTheMouseAsTheFormulasSay() {
    // A 32 x 32 texture at zoom 64 in a 256 x 256 picture: texel (0, 0) lands on column 111 and
    // row 111 from the bottom, the texture lies in the middle, grey around it.
    document_->apply(kPreviewChanged, [](Workspace& w) {
      uint8_t* p = w.textures.store.stage(w.textures.store.working.shownStage);
      std::fill(p, p + 32 * 32 * 4, 0x20);
      p[0] = 0x11, p[1] = 0x22, p[2] = 0x33;
    });
    TextureViewport viewport;
    QImage picture = viewport.sample(store(), 256, 256);
    QCOMPARE(picture.pixel(111, 255 - 111), qRgb(0x33, 0x22, 0x11));
    QCOMPARE(picture.pixel(112, 255 - 112), qRgb(0x20, 0x20, 0x20));
    QCOMPARE(picture.pixel(110, 255 - 111), qRgb(0x80, 0x80, 0x80));
    viewport.blackOutside = true;
    QCOMPARE(viewport.sample(store(), 256, 256).pixel(110, 144), qRgb(0, 0, 0));
    viewport.zoom = 128;  // each screen pixel two texels: the texture is half as wide
    picture = viewport.sample(store(), 256, 256);
    QCOMPARE(
        picture.pixel(
            std::lround((0 - (16 - 256 * 128 * 0.0109375 * std::sin(45 * 0.017444444444444446))) /
                            2.0 +
                        0.5),
            128),
        qRgb(0x20, 0x20, 0x20));

    struct Case {
      int zoom, panX, panY, size, width, height, x, y, tx, ty;
    } cases[] = {
        {64, 0, 0, 256, 256, 256, 10, 20, 10, 235},
        {128, 10, -20, 64, 200, 100, 110, 30, 168, 207},
        {32, 0, 0, 128, 256, 256, 0, 0, 0, 255},
        {64, 5, 5, 32, 256, 256, 300, 300, 255, 0},
    };
    for (const Case& c : cases) {
      TextureViewport v{c.zoom, {c.panX, c.panY}, false};
      QCOMPARE(v.positionAt(c.x, c.y, c.width, c.height, c.size), QPoint(c.tx, c.ty));
    }
  }

  void theMouseWheelAndKeysOfTheView() {
    clickItem(operations(), kOpTwirl);
    const QSize s = view_->pictureSize();
    const QPoint at(150, 60);
    QTest::mousePress(view_.get(), Qt::LeftButton, {}, at);
    // The picture is sampled in device pixels (sharp at any scaling); the mouse is mapped to them.
    const QPoint d = view_->devicePoint(at);
    const QPoint expected = view_->viewport().positionAt(d.x(), d.y(), s.width(), s.height(), 32);
    QCOMPARE(find<QSlider>(editor_.get(), 1044)->value(), expected.x());
    QCOMPARE(find<QSlider>(editor_.get(), 1026)->value(), expected.y());
    QCOMPARE(store().defaults.defaults(kOpTwirl)[0], expected.x());
    QTest::mouseRelease(view_.get(), Qt::LeftButton, {}, at);
    // In live texture mode the values follow the mouse all the same.
    document_->frameWorkspace().textures.liveMode = true;
    const QPoint other(90, 200);
    QTest::mousePress(view_.get(), Qt::LeftButton, {}, other);
    const QPoint od = view_->devicePoint(other);
    const QPoint there = view_->viewport().positionAt(od.x(), od.y(), s.width(), s.height(), 32);
    QVERIFY(there != expected);
    QCOMPARE(find<QSlider>(editor_.get(), 1044)->value(), there.x());
    QCOMPARE(store().defaults.defaults(kOpTwirl)[1], there.y());
    QTest::mouseRelease(view_.get(), Qt::LeftButton, {}, other);
    document_->frameWorkspace().textures.liveMode = false;

    // Holding 3 and one notch up raises parameter 3 by 2 and makes it the default.
    const int rotation = store().reg(3);
    QTest::keyPress(view_.get(), Qt::Key_3);
    sendWheel(view_.get(), 120);
    QTest::keyRelease(view_.get(), Qt::Key_3);
    QCOMPARE(store().reg(3), rotation + 2);
    QCOMPARE(store().defaults.defaults(kOpTwirl)[2], rotation + 2);

    // The zoom wraps, but never to 0.
    for (int i = 0; i < 19; ++i) sendWheel(view_.get(), 120);  // 64 + 190 = 254
    QCOMPARE(view_->viewport().zoom, 254);
    sendWheel(view_.get(), 120);
    QCOMPARE(view_->viewport().zoom, 1);
    sendWheel(view_.get(), -120);
    QCOMPARE(view_->viewport().zoom, 255);
    QTest::keyClick(view_.get(), Qt::Key_0);
    QCOMPARE(view_->viewport().zoom, 64);

    // Tab and the letter keys pick operations; "DrwTxt" takes the keys as its text.
    QTest::keyClick(view_.get(), Qt::Key_B);
    QCOMPARE(editor_->textureEditing().operation(), static_cast<int>(kOpBlur));
    QTest::keyClick(view_.get(), Qt::Key_Tab);
    QCOMPARE(editor_->textureEditing().operation(), static_cast<int>(kOpMotionBlur));
    // The arrow keys in the operation list preview as a click does.
    operations()->setFocus();
    QTest::keyClick(operations(), Qt::Key_Down);
    QCOMPARE(editor_->textureEditing().operation(), static_cast<int>(kOpRadialBlur));
    QCOMPARE(find<QLabel>(editor_.get(), 1052)->text(), QStringLiteral("RadialBlur"));
    editor_->textureEditing().pickOperation(kOpDrwTxt);
    QTest::keyClicks(view_.get(), QStringLiteral("hello!"));
    QTest::keyClick(view_.get(), Qt::Key_B);
    QTest::keyClick(view_.get(), Qt::Key_Backspace);
    QCOMPARE(store().currentSlot().commands[1].textView(), std::string_view("HELLO!"));
    QCOMPARE(editor_->textureEditing().operation(), static_cast<int>(kOpDrwTxt));
    QTest::mouseDClick(view_.get(), Qt::LeftButton, {}, at);
    QCOMPARE(store().working.commandCount, 2);
  }

  void aMaterialEditedIsWhatItsLineSays() {
    find<QSlider>(materials_.get(), 1029)->setValue(255);  // diffuse red
    QCOMPARE(ws().materials.materials[0].diffuse.r, 3.984375f);
    find<QSlider>(materials_.get(), 1088)->setValue(255);  // power
    QCOMPARE(ws().materials.materials[0].power, 0.0f);
    dialogs_->colorAnswer = QColor(200, 100, 50);
    click(materials_.get(), 1165);  // specular swatch
    QCOMPARE(find<QSlider>(materials_.get(), 1036)->value(), 50);
    QCOMPARE(find<QSlider>(materials_.get(), 1025)->value(), 25);
    QCOMPARE(find<QSlider>(materials_.get(), 1026)->value(), 12);
    // Each slider's position stands beside it, also when a colour chosen set it.
    QCOMPARE(materials_->findChild<QLabel*>(QStringLiteral("ctl1036Value"))->text(),
             QStringLiteral("50"));
    QCOMPARE(dialogs_->offeredColors.last(), QColor(0, 0, 0));
    auto* name = find<QLineEdit>(materials_.get(), 1200);
    name->setFocus();
    QTest::keyClicks(name, QStringLiteral("gold"));
    find<QComboBox>(materials_.get(), 1002)->setCurrentIndex(4);
    Q_EMIT find<QComboBox>(materials_.get(), 1002)->activated(4);
    find<QSlider>(materials_.get(), 1092)->setValue(40);
    QCOMPARE(writeMaterialLine(ws().materials.materials[0]),
             std::string("255,0,0,50,25,12,0,0,0,0,1,40,4,0,0,0,mname=gold;\n"));

    click(materials_.get(), 1073);  // reset all params
    QCOMPARE(writeMaterialLine(ws().materials.materials[0]),
             std::string("0,0,0,0,0,0,0,0,0,0,0,0,4,0,0,0,mname=gold;\n"));
    QCOMPARE(find<QComboBox>(materials_.get(), 1203)->currentIndex(), 0);
    click(materials_.get(), 1090);
    click(materials_.get(), 1089);
    QCOMPARE(ws().materials.materials[0].displaceMap, 1);  // entered again, the map is 1
    document_->undo();
    document_->undo();
    QCOMPARE(ws().materials.materials[0].power, 0.0f);
    QCOMPARE(ws().materials.materials[0].displaceDepth, 40);  // the reset is undone
  }
};

}  // namespace
}  // namespace wf::app

QTEST_MAIN(wf::app::TextureWindowsTest)
#include "texture_windows_test.moc"
