// The 3D view's keys, mouse and wheel: camera flight and slots, the view's toggles, picking, and
// dragging objects and modifier centres.

#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <cmath>

#include "app/document.h"
#include "app/editor_state.h"
#include "app/selected_targets.h"
#include "app/view_3d.h"
#include "app/view_keys.h"
#include "geometry/clones.h"
#include "geometry/modifier_editing.h"
#include "geometry/modifiers.h"

namespace wf::app {

namespace {

// Four full turns either way. The wheel adds delta / 1024 radians, so a notch of 120 rolls by
// about 0.117 radians (6.7 degrees), and the clamp in wheelEvent holds the sum within this limit.
constexpr double kRollLimit = 25.13;  // 1440 degrees in radians

// The view angle a drag uses in the four-view layout: that of the quadrant under the mouse
// (the bottom right one is the free camera's).
struct DragFrame {
  double angle;
  bool zMode;
};
// `p` is in the picture's own coordinates, so callers convert window points with inPicture first.
// In a 640 x 480 picture, (100, 100) gives angle 180, (400, 100) gives 90 and (100, 300) gives
// -180 with the Z mode flipped. Only the bottom right quadrant keeps the caller's angle. A point
// exactly on a middle line counts as right or bottom.
DragFrame dragFrameAt(const QPoint& p, const QRect& picture, double angle, bool zMode) {
  const bool left = p.x() < picture.width() / 2, top = p.y() < picture.height() / 2;
  if (top && left) return {180, zMode};
  if (top) return {90, zMode};
  if (left) return {-180, !zMode};
  return {angle, zMode};
}

}  // namespace

bool View3d::eventFilter(QObject* watched, QEvent* event) {
  // A Tab press sent to this view is handled here and the event ends with true, so neither Qt's
  // focus change nor the filters installed earlier see it. Everything else, including Tab for
  // other widgets, must pass on, because the filter sees the whole program's events.
  if (QKeyEvent* tab = tabPressFor(this, watched, event)) {
    keyPressEvent(tab);
    return true;
  }
  return QWidget::eventFilter(watched, event);
}

// Returns true when the key was taken, which ends keyPressEvent. Ctrl changes the meaning of the
// arrows, 1 to 4 and C only; the other keys here act the same with or without it.
bool View3d::handleCameraKey(int key, bool ctrl) {
  const auto move = [this](CameraMove m) {
    // Passing `title_` back keeps the title in the form it has now; leaving it out would switch it
    // to the camera form, as Ctrl+Left and Ctrl+Right do.
    moveView([&](CameraState& c) { moveCamera(c, nav_, m, zMode_); }, title_);
  };
  switch (key) {
    case Qt::Key_Left:
      ctrl ? moveView(previousCamera) : move(CameraMove::kLeft);
      return true;
    case Qt::Key_Right:
      ctrl ? moveView(nextCamera) : move(CameraMove::kRight);
      return true;
    case Qt::Key_Up:
      ctrl ? startSlide(false) : move(CameraMove::kUp);
      return true;
    case Qt::Key_Down:
      ctrl ? startSlide(true) : move(CameraMove::kDown);
      return true;
    case Qt::Key_1:
    case Qt::Key_2:
    case Qt::Key_3:
    case Qt::Key_4: {
      // Qt's digit keys have consecutive codes, so key 3 gives side 2. With Ctrl the same number
      // indexes the zoom presets.
      const int side = key - Qt::Key_1;
      if (ctrl) {
        moveView([side](CameraState& c) { c.current.scale = kZoomPresets[side]; }, title_);
        return true;
      }
      moveView([&](CameraState& c) { lookFromSide(c, nav_, side); }, Title::kAngle);
      return true;
    }
    case Qt::Key_5:
      moveView(nextViewMode, Title::kMode);
      return true;
    case Qt::Key_6:
      moveView(resetCamera, title_);
      return true;
    case Qt::Key_7:
      moveView(focusOrigin, title_);
      return true;
    case Qt::Key_M:
      editSlots(writeCameraToSlot);
      return true;
    case Qt::Key_N:
      editSlots(writeCameraAndAdvance);
      return true;
    case Qt::Key_C:
      if (ctrl) {
        copyObject();
      } else {
        // The camera looks at the selected object from where it stood.
        const Scene& s = document_.workspace().scenes.current();
        const SceneObject& o = s.objects[s.currentObject];
        moveView([&o](CameraState& c) { centreOn(c, o.x, o.y, o.z); });
      }
      return true;
    default:
      return false;
  }
}

bool View3d::handleToggleKey(int key) {
  // These settings belong to the renderer and are changed in place, not through a document edit,
  // so the frame that shows them has to be asked for at the end.
  ViewSettings& view = renderer_->view;
  switch (key) {
    case Qt::Key_G:
      // Steps through 0, 1, 2, 3 and back to 0.
      view.gridMode = (view.gridMode + 1) % 4;
      break;
    case Qt::Key_H:
      view.groupFilter = !view.groupFilter;
      break;
    case Qt::Key_P:
      view.orthographic = !view.orthographic;
      break;
    case Qt::Key_Q:
      view.clean = !view.clean;
      break;
    case Qt::Key_W:
      view.wireframe = !view.wireframe;
      break;
    case Qt::Key_F6:
      // Flips between 0 and 1; 1 is the four-view layout that mousePressEvent checks for when a
      // drag begins.
      view.layout = 1 - view.layout;
      break;
    default:
      return false;
  }
  scheduleFrame();
  return true;
}

void View3d::keyPressEvent(QKeyEvent* event) {
  // Keys are dropped during a slide. The renderer check must also come first, since the toggles
  // and Ctrl-less A use `renderer_` directly.
  if (sliding() || !renderer_) return;
  const int key = event->key();
  const bool ctrl = event->modifiers() & Qt::ControlModifier;
  if (key == Qt::Key_Backspace && !ctrl) return document_.undo();
  if (handleCameraKey(key, ctrl)) return;
  // The toggles need Ctrl up, so a combination such as Ctrl+G falls through to the base class at
  // the end.
  if (!ctrl && handleToggleKey(key)) return;
  const Changes objectEdit = kObjectsChanged | kModifiersChanged | kSelectionChanged;
  switch (key) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab: {
      // The current modifier takes the next or previous kind of the list.
      const int by = (key == Qt::Key_Backtab || ctrl) ? -1 : 1;
      editScene(kModifiersChanged, [by](SceneTables& t) {
        if (const Modifier* m = currentModifier(t)) {
          // The count is added before the remainder because % keeps the sign in C++: kind 0
          // stepped by -1 becomes the last kind, not -1.
          setModifierKind(t, (m->kind + by + kModifierKindCount) % kModifierKindCount);
        }
      });
      return;
    }
    case Qt::Key_Shift:
      setCursor(Qt::SizeAllCursor);
      return;
    case Qt::Key_Space:
      // Picking disarms after one click while Space may still be down. Without this check the
      // key's auto-repeat would arm it again.
      if (!event->isAutoRepeat()) {
        pickArmed_ = true;
        held_.set(1);
        setCursor(Qt::CrossCursor);
      }
      return;
    case Qt::Key_D:
      held_.set(0);
      return;
    case Qt::Key_Z:
      zMode_ = true;
      return;
    case Qt::Key_Delete:
      editScene(objectEdit, [](SceneTables& t) { deleteObject(t); });
      return;
    case Qt::Key_A:
      if (ctrl) {
        document_.apply(kViewChanged,
                        [](Workspace& ws) { ws.textures.liveMode = !ws.textures.liveMode; });
      } else {
        // The time is read once, before the edit. Freezing and unfreezing both move the origin to
        // it, and the renderer's frozen clock is set to zero along with it.
        const double now = document_.frameTime();
        document_.apply(kViewChanged, [now](Workspace& ws) {
          ws.clock.frozen = !ws.clock.frozen;
          ws.clock.timeOrigin = now;
        });
        renderer_->frozenClock = 0;
      }
      return;
    case Qt::Key_V:
      if (ctrl) pasteObject();
      return;
    case Qt::Key_E:
      Q_EMIT modifierStepRequested(-1);
      return;
    case Qt::Key_R:
      Q_EMIT modifierStepRequested(1);
      return;
    case Qt::Key_T:
      if (state_.textureMaterialAutofocus) Q_EMIT objectPicked();
      return;
    case Qt::Key_X:
      editScene(kObjectsChanged, [](SceneTables& t) {
        Scene& s = t.current();
        if (s.objectCount > 0) stepNormalMode(s.objects[s.currentObject]);
      });
      return;
    default:
      break;
  }
  // F1 sends 1 and F5 sends 5. This relies on Qt's function keys having consecutive codes.
  if (key >= Qt::Key_F1 && key <= Qt::Key_F5) {
    Q_EMIT schemeRequested(key - Qt::Key_F1 + 1);
    return;
  }
  // The base class ignores keys it has no use for, which lets the parent widget have them.
  QWidget::keyPressEvent(event);
}

void View3d::keyReleaseEvent(QKeyEvent* event) {
  // Some platforms send a release before each auto-repeated press. Acting on those would drop the
  // held state while the key is still down.
  if (event->isAutoRepeat()) return;
  // Unlike the press handler this has no check for a slide, so a key let go during one still
  // clears its flag.
  switch (event->key()) {
    case Qt::Key_Shift:
      unsetCursor();
      return;
    case Qt::Key_Control:
      // The next look-around with Ctrl counts from this angle, in whole degrees.
      anchorAngle_ = std::trunc(nav_.angleXz);
      return;
    case Qt::Key_Space:
      pickArmed_ = false;
      held_.reset(1);
      unsetCursor();
      return;
    case Qt::Key_D:
      held_.reset(0);
      return;
    case Qt::Key_Z:
      zMode_ = false;
      return;
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
      nav_.step = CameraNavigation::kReleasedStep;
      return;
    default:
      return;
  }
}

void View3d::copyObject() {
  clipboard_ = copyOfCurrentObject(document_.workspace().scenes);
}

void View3d::pasteObject() {
  // The clipboard stays filled after a paste, so each further Ctrl+V appends another copy.
  if (!clipboard_) return;
  editScene(kObjectsChanged | kModifiersChanged | kSelectionChanged,
            [this](SceneTables& t) { appendObject(t, *clipboard_); });
}

void View3d::pickAt(QPoint at) {
  // Returning before the disarm below leaves the pick armed while another renderer has the device.
  if (deviceLent()) return;
  const QPoint p = backBufferPoint(at);
  const int picked = renderer_->pick(p.x(), p.y());
  // A miss disarms the Space pick too, but a pending choice of control object stays pending until
  // an object is hit.
  pickArmed_ = false;
  // The white background changes nothing.
  if (picked < 0 || picked >= document_.workspace().scenes.current().objectCount) return;
  // This mode uses up one successful pick and changes the control object only: the selection stays
  // and objectPicked is not sent.
  if (state_.pickingControlObject) {
    state_.pickingControlObject = false;
    unsetCursor();
    editScene(kObjectsChanged, [picked](SceneTables& t) { setControlObject(t, picked); });
    return;
  }
  document_.selectObject(picked);
  if (state_.textureMaterialAutofocus) Q_EMIT objectPicked();
}

void View3d::mousePressEvent(QMouseEvent* event) {
  if (sliding() || !renderer_) return;
  const QPoint at = event->position().toPoint();
  const Qt::KeyboardModifiers mods = event->modifiers();
  if (event->button() == Qt::RightButton) {
    const bool shift = mods & Qt::ShiftModifier, ctrl = mods & Qt::ControlModifier;
    const QPoint global = event->globalPosition().toPoint();
    if (shift && ctrl) return;
    // The menu waits for the double-click time: a pop-up open at once would take the second
    // click of a right double click, which deletes the modifier.
    rightClickMenu_ = [this, global, ctrl, shift] {
      if (ctrl) {
        cameraMenu()->popup(global);
      } else if (shift) {
        Q_EMIT objectsMenuRequested(global);
      } else {
        Q_EMIT modifierMenuRequested(global);
      }
    };
    // The stored function holds copies of the position and modifiers, because the event is gone
    // when the timer fires. mouseDoubleClickEvent stops the timer.
    rightClickTimer_.start(QApplication::doubleClickInterval());
    return;
  }
  if (event->button() != Qt::LeftButton) return;
  // With D held, a left click levels the camera and then still goes on to pick or to begin a drag.
  if (held_.test(0)) moveView([](CameraState& c) { c.current.roll = 0; }, title_);
  // A pick never begins a drag, so moving on with the button down moves nothing.
  if (pickArmed_ || state_.pickingControlObject) return pickAt(at);
  // A drag moves from where the object and its modifier stand now.
  const Scene& s = document_.workspace().scenes.current();
  dragging_ = true;
  ++drags_;
  dragStart_ = at;
  // Both the object and its modifier are kept, since Shift is read on every move and decides then
  // which of them is dragged.
  dragObject_ = s.objects[s.currentObject];
  const Modifier* m = currentModifier(document_.workspace().scenes);
  dragModifier_ = m ? *m : Modifier{};
  const DragFrame frame = renderer_->view.layout == 1
                              ? dragFrameAt(inPicture(at), pictureRect(), nav_.angleXz, zMode_)
                              : DragFrame{nav_.angleXz, zMode_};
  // The angle and Z mode are fixed for the whole drag; crossing into another quadrant or letting
  // go of Z does not turn its direction.
  dragAngle_ = frame.angle;
  dragZMode_ = frame.zMode;
}

void View3d::drag(QPoint at, bool object) {
  const SceneTables& tables = document_.workspace().scenes;
  const int scene = tables.currentScene, selected = tables.current().currentObject;
  // The offset is measured from the press, not from the last move, and is added to the kept
  // starting position. Rounding therefore does not build up, and returning the mouse to its start
  // returns the object too.
  const DragOffset by = dragOffset(dragAngle_, dragZMode_,
                                   document_.workspace().cameras.viewMode == ViewMode::kBottom,
                                   at.x() - dragStart_.x(), at.y() - dragStart_.y());
  if (object) {
    const SceneObject from = dragObject_;
    editScene(
        kObjectsChanged,
        [&](SceneTables& t) {
          Scene& s = t.current();
          if (s.objectCount == 0) return;
          SceneObject& o = s.objects[s.currentObject];
          o.x = draggedPosition(from.x, by.x, 32767);
          o.y = draggedPosition(from.y, by.y, 32767);
          o.z = draggedPosition(from.z, by.z, 32767);
        },
        objectDrag(scene, selected, drags_));
  } else {
    const Modifier from = dragModifier_;
    editScene(
        kModifiersChanged,
        [&](SceneTables& t) {
          if (Modifier* m = currentModifier(t)) {
            m->x = draggedPosition(from.x, by.x, kCentreLimit);
            m->y = draggedPosition(from.y, by.y, kCentreLimit);
            m->z = draggedPosition(from.z, by.z, kCentreLimit);
          }
        },
        modifierDrag(scene, selected, tables.currentModifier, drags_));
  }
}

void View3d::mouseMoveEvent(QMouseEvent* event) {
  const QPoint at = event->position().toPoint();
  // Recorded before the early returns, so the hover point keeps up during slides and drags.
  hover_ = at;
  if (sliding() || !renderer_) return;
  const Qt::KeyboardModifiers mods = event->modifiers();
  const QRect r = pictureRect();
  if (dragging_ && (event->buttons() & Qt::LeftButton)) {
    return drag(at, (mods & Qt::ShiftModifier) != 0);
  }
  // With a button down but no drag, the mouse neither looks around nor moves the anchor.
  if (event->buttons() != Qt::NoButton) return;
  const QPoint p = inPicture(at);
  if (mods & Qt::ControlModifier) {
    // Looking around: the mouse's distance from where Ctrl went down turns the camera.
    int angle =
        (p.x() - r.width() / 2 - anchorX_) * 640 / r.width() + static_cast<int>(anchorAngle_);
    // The horizontal distance is scaled to a picture 640 wide, one degree per unit. In a picture
    // 1280 wide, 64 pixels right of the anchor make 32, so an anchor angle of 45 gives 77. One
    // turn is then added or taken off: -30 becomes 330 and 370 becomes 10, while 360 stays.
    if (angle < 0) angle += 360;
    if (angle > 360) angle -= 360;
    // Height is scaled by the width as well, so a pixel counts the same in both directions.
    const int m = (p.y() - r.height() / 2) * 640 / r.width();
    nav_.angleXz = angle;
    moveView([&](CameraState& c) { lookAt(c, angle, m); });
  } else {
    // The anchor follows the mouse while Ctrl is up, so that the first move with Ctrl starts from
    // no distance and the view does not jump.
    anchorX_ = p.x() - r.width() / 2;
  }
}

void View3d::mouseReleaseEvent(QMouseEvent* event) {
  // The edits were made during the moves, so a press and release without a move changes nothing.
  if (event->button() != Qt::LeftButton || !dragging_) return;
  dragging_ = false;
}

void View3d::mouseDoubleClickEvent(QMouseEvent* event) {
  if (sliding() || !renderer_) return;
  const Changes listEdit = kModifiersChanged | kSelectionChanged;
  switch (event->button()) {
    case Qt::LeftButton:
      if (pickArmed_ || (event->modifiers() & Qt::ShiftModifier)) return;
      editScene(listEdit, [](SceneTables& t) { insertModifier(t); });
      return;
    case Qt::RightButton:
      // Cancels the menu that the first click of this pair set waiting.
      rightClickTimer_.stop();
      editScene(listEdit, [](SceneTables& t) { deleteModifier(t); });
      return;
    case Qt::MiddleButton:
      editScene(kModifiersChanged, [](SceneTables& t) {
        // Negating an int16_t gives an int, hence the cast. A second double click turns 500, now
        // -500, back to 500.
        if (Modifier* m = currentModifier(t)) m->p2 = static_cast<int16_t>(-m->p2);
      });
      return;
    default:
      return;
  }
}

void View3d::wheelEvent(QWheelEvent* event) {
  if (sliding() || !renderer_) return;
  const QPoint angle = event->angleDelta();
  // Some devices and key combinations report the turn on the horizontal axis, so that is used when
  // the vertical one is zero.
  const int delta = angle.y() != 0 ? angle.y() : angle.x();
  if (delta == 0) return;
  // A notch of 120 gives 7.5, or 60 with the left button held. The roll uses the plain delta, so
  // the button does not speed it up.
  const double d = delta * ((event->buttons() & Qt::LeftButton) ? 0.5 : 0.0625);
  const Qt::KeyboardModifiers mods = event->modifiers();
  const bool shift = mods & Qt::ShiftModifier, ctrl = mods & Qt::ControlModifier;
  // D is checked first and wins over Shift and Ctrl.
  if (held_.test(0)) {
    moveView(
        [delta](CameraState& c) {
          c.current.roll = std::clamp(c.current.roll + delta / 1024.0, -kRollLimit, kRollLimit);
        },
        title_);
  } else if (shift && ctrl) {
    // Turning up steps back like "E", turning down steps forward like "R".
    Q_EMIT modifierStepRequested(delta > 0 ? -1 : 1);
  } else if (ctrl) {
    // A notch zooms by about 0.015, or eight times that, about 0.117, with Space or Z held.
    const double by = d * ((held_.test(1) || zMode_) ? 1.0 / 64 : 1.0 / 512);
    moveView([by](CameraState& c) { zoomCamera(c, by); }, title_);
  } else {
    const int param = shift ? 1 : 2;
    // The notches in a row are one step, as they are in the Modifiers window's field.
    const EditTarget field = selectedModifierField(
        document_.workspace(), param == 1 ? ModifierField::kP1 : ModifierField::kP2);
    editScene(
        kModifiersChanged,
        [param, d](SceneTables& t) {
          const Modifier* m = currentModifier(t);
          if (!m) return;
          const int now = param == 1 ? m->p1 : m->p2;
          // The fraction is cut from the new value, not from the step: from 10, a notch up goes to
          // 17 (a step of 7) and a notch down to 2 (a step of -8).
          wheelModifierParameter(t, param, static_cast<int>(std::trunc(now + d)) - now);
        },
        field);
  }
  event->accept();
}

void View3d::leaveEvent(QEvent*) {
  // With the mouse outside there is no point to look under, and -1 stands for no object.
  hover_.reset();
  hovered_ = -1;
}

}  // namespace wf::app
