#pragma once
// What the Texture editor's size and type boxes do to the current texture slot, on the workspace
// alone: the slot's device copy is made again, and a new size runs the list anew.

#include "model/workspace.h"

namespace wf {

// The current slot made `size` pixels a side: the list runs again at that size and the last stage
// is shown. At a size whose stages do not all fit the store, the commands behind those that fit
// are kept but do not run.
void resizeCurrentTexture(Workspace& ws, int size);
// The current slot's kind (normal, render target, displacement map); its copy starts empty.
void setCurrentTextureKind(Workspace& ws, int kind);

}  // namespace wf
