#pragma once
// "Make *.h": the workspace as C arrays the intro's player compiles in: the textures the scenes
// reach as compact command records, the parameter counts, the track, materials, cameras and the
// geometry.

#include <string>

#include "model/workspace.h"

namespace wf {

// 1 + the highest texture the objects of all scenes and the materials they reach refer to.
int exportedTextureCount(const Workspace& ws);

// The header text. The current scene's clones are written blank, as saving writes them.
std::string writeHeader(const Workspace& ws);

}  // namespace wf
