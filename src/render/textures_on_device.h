#pragma once
// Textures made for a renderer that owns its workspace (the CLI's frames and videos): each slot is
// regenerated through the renderer, which "RenderScene" commands draw with, and goes to the device
// as soon as it is made. The workspace keeps a slot's picture only where a mesh reads heights from
// it, so a large pack holds its pictures once, on the device, not twice.

#include <vector>

#include "model/workspace.h"
#include "render/frame_renderer.h"

namespace wf {

void makeTexturesOnTheDevice(Workspace& ws, FrameRenderer& renderer, const std::vector<int>& slots);

}  // namespace wf
