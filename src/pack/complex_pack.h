#pragma once
// The complex pack (".wsc"): the whole workspace in one file. Font line, then the scene text,
// the material lines, the camera section, one texture script per slot, and the binary track tail.

#include <optional>
#include <string>
#include <string_view>

#include "base/diagnostic.h"
#include "model/workspace.h"

namespace wf {

// Blanks the clones of the current scene's leaders, so only the leaders' data is stored; runs
// before a pack or a header is written.
void resetClones(SceneTables& tables);

// The pack bytes of the workspace, the current scene's clones blanked (in a copy: writing changes
// nothing); the current texture slot is stored as it stands, with its whole list.
std::string writePack(const Workspace& ws);

struct PackReadOptions {
  bool withTextures = true;  // "Load Pack without textures" keeps the texture table
};

struct PackReadResult {
  Diagnostics diagnostics;   // damage found: what could be read was kept
  std::string fontFileName;  // as the pack names it; the caller loads the font
};

// The font file a pack names on its first line, or nothing when the bytes are not a pack.
std::optional<std::string> packFontName(std::string_view bytes);

// Replaces the workspace from pack bytes. Never reads past them; a damaged pack keeps what could
// be read and leaves the workspace usable. Regenerates nothing: the caller regenerates the
// textures once it has seen the diagnostics (workspace/texture_regeneration.h).
PackReadResult readPack(Workspace& ws, std::string_view bytes, const PackReadOptions& options = {});

}  // namespace wf
