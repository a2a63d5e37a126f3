#pragma once
// The intro's workspace: the compiled arrays read back as the header's reader reads them, the
// font put in place, and every texture regenerated in slot order with `renderer` attached (so
// "RenderScene" commands draw), then uploaded, as the command line's "render" does for a pack.

#include <memory>
#include <span>

#include "model/workspace.h"
#include "render/frame_renderer.h"

namespace wf::intro {

std::unique_ptr<Workspace> introWorkspace();
// Regenerates the textures into `ws` with `renderer` attached and uploads them.
void makeTextures(Workspace& ws, FrameRenderer& renderer);
// The intro reaches the texture engine only through this, which its build sets to makeTextures
// when a texture of the pack has commands and leaves empty otherwise.
using TextureMaker = void (*)(Workspace& ws, FrameRenderer& renderer);
extern const TextureMaker kMakeTextures;
// The embedded module (empty without music).
std::span<const uint8_t> introMusic();

}  // namespace wf::intro
