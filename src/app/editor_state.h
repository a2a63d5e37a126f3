#pragma once
// What the editor's windows share beyond the workspace: choices of the user that belong to this
// run, not to the pack.

namespace wf::app {

struct EditorState {
  // Choosing an object makes its material and texture the ones being edited.
  bool textureMaterialAutofocus = false;
  // The next object picked in the 3D view becomes the selected object's control object.
  bool pickingControlObject = false;
};

}  // namespace wf::app
