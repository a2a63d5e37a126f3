#pragma once
// The Sample generator's sounds that the track's music is made of: the sample pack that goes with
// a workspace (NAME.wsp beside NAME.wsc) and the song's samples found among its sounds.

#include <filesystem>

#include "model/workspace.h"
#include "workspace/workspace_files.h"

namespace wf {

// Reads the sample pack beside `pack` into ws.samples when there is one (an empty report when
// there is none).
OpenReport openSamplePackBeside(Workspace& ws, const std::filesystem::path& pack);

// Finds again which samples of the track's music are sounds of ws.samples (ws.musicSounds),
// keeping those found before in the same file whose sound has changed since. Music that cannot be
// read, or none, leaves no sounds.
void findMusicSounds(Workspace& ws, const std::filesystem::path& packFolder);

}  // namespace wf
