#pragma once
// A number field of the scene windows. It shows the stored value as it is, whatever its record
// holds, and has two narrower ranges of its own: what it stores and where the wheel takes it.
// - The wheel steps by 1, by 10 with Ctrl, by 100 with Shift and by 1000 with both, within the
//   wheel range; a value shown there but outside the store range (a modifier centre of 13,000)
//   stays unstored.
// - Typed text is stored as it is typed when it lies in the store range. Text outside it, and
//   an unfinished prefix, store the value the field had when the typing began, so typing 20000
//   into a field that stores up to 19,999 leaves the value as it was, not at 2000.
// `stepping()` tells a change by the wheel (a whole action) from typing (finished with Return or
// by leaving the field, when the field shows the stored value again).

#include <QSpinBox>
#include <QWheelEvent>
#include <algorithm>
#include <optional>

#include "app/tool_button.h"

namespace wf::app {

struct FieldRange {
  int minimum, maximum;
  bool contains(int v) const { return v >= minimum && v <= maximum; }
};

class StepSpinBox : public QSpinBox {
 public:
  // Wide enough for every stored record and for anything typed past a store range.
  static constexpr FieldRange kShown{-999'999, 999'999};

  StepSpinBox(int controlId, FieldRange stored, FieldRange wheel, QWidget* parent = nullptr)
      : QSpinBox(parent), controlId_(controlId), stored_(stored), wheel_(wheel) {
    setObjectName(controlName(controlId));
    QSpinBox::setRange(kShown.minimum, kShown.maximum);
    setButtonSymbols(QAbstractSpinBox::NoButtons);
    setAccelerated(false);
    setMinimumWidth(48);
    connect(this, &QSpinBox::editingFinished, this, [this] {
      typing_ = false;
      showStored(storedValue_);
    });
  }
  StepSpinBox(int controlId, FieldRange range, QWidget* parent = nullptr)
      : StepSpinBox(controlId, range, range, parent) {}

  // Which field this is: what its edits change.
  int controlId() const { return controlId_; }
  bool stepping() const { return stepping_; }
  void setRange(FieldRange range) { stored_ = wheel_ = range; }

  // The value the record holds; shown unless the user is typing here.
  void showStored(int value) {
    storedValue_ = value;
    if (typing_) return;
    const QSignalBlocker quiet(this);
    setValue(value);
  }

  // What a change of the field's value stores, or nothing.
  std::optional<int> valueToStore(int value) {
    if (stepping_) {
      if (!stored_.contains(value)) return std::nullopt;
      storedValue_ = value;
      return value;
    }
    if (!typing_) {
      typing_ = true;
      typingStart_ = storedValue_;
    }
    return stored_.contains(value) ? value : typingStart_;
  }

  void stepBy(int steps) override { stepTo(value() + steps); }
  // A whole action that puts `value` (kept in the wheel range) in the field, as a wheel notch.
  void stepTo(int value) {
    stepping_ = true;
    typing_ = false;
    setValue(std::clamp(value, wheel_.minimum, wheel_.maximum));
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
  int controlId_;
  FieldRange stored_, wheel_;
  int storedValue_ = 0;
  int typingStart_ = 0;
  bool stepping_ = false;
  bool typing_ = false;
};

}  // namespace wf::app
