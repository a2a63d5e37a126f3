#pragma once
// A number field of the scene windows: typed values stay within its range and show as stored;
// the wheel steps by 1, by 10 with Ctrl, by 100 with Shift and by 1000 with both. `stepping()`
// tells a change by the wheel or the arrows (a whole action) from typing (finished with Return or
// by leaving the field).

#include <QSpinBox>
#include <QWheelEvent>

namespace wf::app {

class StepSpinBox : public QSpinBox {
 public:
  StepSpinBox(const QString& objectName, int minimum, int maximum, QWidget* parent = nullptr)
      : QSpinBox(parent) {
    setObjectName(objectName);
    setRange(minimum, maximum);
    setButtonSymbols(QAbstractSpinBox::NoButtons);
    setAccelerated(false);
    setMinimumWidth(48);
  }
  bool stepping() const { return stepping_; }
  void stepBy(int steps) override {
    stepping_ = true;
    QSpinBox::stepBy(steps);
    stepping_ = false;
  }

 protected:
  void wheelEvent(QWheelEvent* event) override {
    const QPoint delta = event->angleDelta();
    // Some platforms turn Shift with the wheel into a sideways scroll.
    const int d = delta.y() != 0 ? delta.y() : delta.x();
    if (d == 0) return;
    const Qt::KeyboardModifiers m = event->modifiers();
    int step = 1;
    if ((m & Qt::ControlModifier) && (m & Qt::ShiftModifier)) {
      step = 1000;
    } else if (m & Qt::ControlModifier) {
      step = 10;
    } else if (m & Qt::ShiftModifier) {
      step = 100;
    }
    stepBy(d > 0 ? step : -step);
    event->accept();
  }

 private:
  bool stepping_ = false;
};

}  // namespace wf::app
