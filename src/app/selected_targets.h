#pragma once
// What the windows' runs of edits change, named from the selection they edit.

#include "geometry/modifier_editing.h"
#include "model/edit_target.h"
#include "model/workspace.h"

namespace wf::app {

// A field of the selected object, named by the control id of the field that edits it.
inline EditTarget selectedObjectField(const Workspace& ws, int controlId) {
  const SceneTables& t = ws.scenes;
  return objectField(t.currentScene, t.current().currentObject, controlId);
}

inline EditTarget selectedModifierField(const Workspace& ws, ModifierField field) {
  const SceneTables& t = ws.scenes;
  return modifierField(t.currentScene, t.current().currentObject, t.currentModifier,
                       static_cast<int>(field));
}

}  // namespace wf::app
