// The editor driven by seeded random input over its tool windows and the 3D view: clicks, typing,
// the wheel, list choices, keys, undo and redo, with the pack saved now and then and every save
// read back by the command-line tool, which must write the same bytes again. Its worth is in the
// sanitizer build, where a stale index or a widget used after it went stops the run at once.
// Every action is printed as it is made, after the seed, so a failure or a crash ends with the
// seed and the last actions; WF_RANDOM_SEED=N repeats one run.

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QSlider>
#include <QTest>
#include <QWheelEvent>
#include <filesystem>
#include <random>

#include "app/editor_fixture.h"
#include "app/run_cli.h"
#include "app/view_3d.h"
#include "base/file_io.h"

namespace wf::app {
namespace {

namespace fs = std::filesystem;

constexpr int kActionsPerRun = 300;
constexpr int kActionsBetweenSaves = 40;

class RandomInputTest : public EditorFixture {
  Q_OBJECT

 private:
  std::mt19937 random_;

  int below(int n) { return static_cast<int>(random_() % static_cast<unsigned>(n)); }
  static QString nameOf(const QWidget* w) {
    return QStringLiteral("%1 %2").arg(QLatin1String(w->metaObject()->className()),
                                       w->objectName());
  }
  static void say(int step, const QString& action) { qInfo("%d: %s", step, qPrintable(action)); }

  // What a user can reach: the visible, enabled controls of the shown tool windows.
  QList<QWidget*> controls() const {
    QList<QWidget*> found;
    const auto windows = window_->findChildren<QMdiSubWindow*>();
    for (QMdiSubWindow* tool : windows) {
      if (!tool->isVisible()) continue;
      const auto children = tool->findChildren<QWidget*>();
      for (QWidget* w : children) {
        const bool control =
            qobject_cast<QAbstractButton*>(w) || qobject_cast<QAbstractSpinBox*>(w) ||
            qobject_cast<QSlider*>(w) || qobject_cast<QComboBox*>(w) ||
            qobject_cast<QListWidget*>(w) ||
            (qobject_cast<QLineEdit*>(w) && !qobject_cast<QAbstractSpinBox*>(w->parentWidget()));
        if (control && w->isVisible() && w->isEnabled()) found << w;
      }
    }
    return found;
  }

  QString typedNumber() {
    QString text = below(4) == 0 ? QStringLiteral("-") : QString();
    const int digits = 1 + below(5);
    for (int i = 0; i < digits; ++i) text += QChar('0' + below(10));
    return text;
  }

  // One action on `w`, described.
  QString actOn(QWidget* w) {
    const QString name = nameOf(w);
    if (auto* list = qobject_cast<QListWidget*>(w)) {
      if (list->count() == 0) return name + " (empty)";
      const int row = below(list->count());
      list->scrollToItem(list->item(row));
      QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                        list->visualItemRect(list->item(row)).center());
      return name + QStringLiteral(" row %1").arg(row);
    }
    if (auto* spin = qobject_cast<QAbstractSpinBox*>(w)) {
      spin->setFocus();
      if (below(3) == 0) {
        const QPointF at(spin->width() / 2.0, spin->height() / 2.0);
        const int delta = below(2) ? 120 : -120;
        QWheelEvent wheel(at, spin->mapToGlobal(at), {}, {0, delta}, Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(spin, &wheel);
        return name + QStringLiteral(" wheel %1").arg(delta);
      }
      spin->selectAll();
      const QString text = typedNumber();
      QTest::keyClicks(spin, text);
      QTest::keyClick(spin, Qt::Key_Return);
      return name + QStringLiteral(" typed %1").arg(text);
    }
    if (auto* slider = qobject_cast<QSlider*>(w)) {
      slider->setFocus();
      const Qt::Key key = below(2) ? Qt::Key_PageUp : Qt::Key_Left;
      QTest::keyClick(slider, key);
      return name + (key == Qt::Key_PageUp ? QStringLiteral(" page up") : QStringLiteral(" left"));
    }
    if (auto* box = qobject_cast<QComboBox*>(w)) {
      box->setFocus();
      const Qt::Key key = below(2) ? Qt::Key_Down : Qt::Key_Up;
      QTest::keyClick(box, key);
      return name + (key == Qt::Key_Down ? QStringLiteral(" down") : QStringLiteral(" up"));
    }
    if (auto* field = qobject_cast<QLineEdit*>(w)) {
      field->setFocus();
      const QString text = QStringLiteral("n%1").arg(below(100));
      QTest::keyClicks(field, text);
      return name + QStringLiteral(" typed %1").arg(text);
    }
    QTest::mouseClick(w, Qt::LeftButton);
    return name + QStringLiteral(" clicked");
  }

  QString actOnView() {
    static constexpr Qt::Key kKeys[] = {Qt::Key_Tab,    Qt::Key_Left,   Qt::Key_Right,
                                        Qt::Key_Up,     Qt::Key_Down,   Qt::Key_Space,
                                        Qt::Key_Insert, Qt::Key_Delete, Qt::Key_Backspace};
    const Qt::Key key = kKeys[below(static_cast<int>(std::size(kKeys)))];
    QWidget& view = window_->view3d();
    view.setFocus();
    QTest::keyClick(&view, key);
    return QStringLiteral("3D view key %1").arg(QKeySequence(key).toString());
  }

  QString act() {
    switch (below(12)) {
      case 0:
        return actOnView();
      case 1:
        QTest::keyClick(window_.get(), Qt::Key_Z, Qt::ControlModifier);
        return QStringLiteral("Ctrl+Z");
      case 2:
        QTest::keyClick(window_.get(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        return QStringLiteral("Ctrl+Shift+Z");
      default: {
        const QList<QWidget*> all = controls();
        if (all.isEmpty()) return QStringLiteral("no control to use");
        return actOn(all[below(static_cast<int>(all.size()))]);
      }
    }
  }

  // The pack saved by the editor, read back and written again by the command-line tool: the
  // same bytes, or the failure says what differs.
  void saveAndReadBack(int step) {
    const fs::path saved = folder_ / QStringLiteral("save-%1.wsc").arg(step).toStdString();
    const Result result = document_->savePack(QString::fromStdString(saved.string()));
    QVERIFY2(result.ok, result.message.c_str());
    const fs::path again = folder_ / "again.wsc";
    QCOMPARE(runCli("resave '" + saved.string() + "' -o '" + again.string() + "'"), 0);
    QVERIFY2(readWholeFile(saved).bytes == readWholeFile(again).bytes,
             "the command-line tool wrote the saved pack differently");
    say(step, QStringLiteral("saved and read back"));
  }

 private Q_SLOTS:
  void init() {
    const QString problem = openEditor(QSize(1500, 950));
    QVERIFY2(problem.isEmpty(), qPrintable(problem));
  }
  void cleanup() { closeEditor(); }

  void everySaveReadsBackAfterRandomInput_data() {
    QTest::addColumn<unsigned>("seed");
    const QByteArray chosen = qgetenv("WF_RANDOM_SEED");
    if (!chosen.isEmpty()) {
      QTest::newRow("chosen") << chosen.toUInt();
      return;
    }
    for (unsigned seed : {1u, 2u}) QTest::newRow(qPrintable(QString::number(seed))) << seed;
  }
  void everySaveReadsBackAfterRandomInput() {
    QFETCH(unsigned, seed);
    qInfo("seed %u (repeat it with WF_RANDOM_SEED=%u)", seed, seed);
    random_.seed(seed);
    for (int step = 1; step <= kActionsPerRun; ++step) {
      say(step, act());
      if (step % kActionsBetweenSaves == 0) {
        saveAndReadBack(step);
        if (QTest::currentTestFailed()) return;
      }
    }
    saveAndReadBack(kActionsPerRun);
  }
};

}  // namespace
}  // namespace wf::app

QTEST_MAIN(wf::app::RandomInputTest)
#include "random_input_test.moc"
