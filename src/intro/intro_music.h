#pragma once
// The music an intro carries: the module the pack's track names, read and stripped to the song
// as the intro stores it. A module the intro's replayer cannot play is refused with the reason
// (what the file holds that the replayer lacks), so the author can change the music or ask for a
// silent intro.

#include <filesystem>
#include <string>

#include "model/workspace.h"

namespace wf::intro {

struct IntroMusic {
  std::string bytes;    // the stored song; empty: no music
  std::string problem;  // why the track's music cannot go into the intro ("" when it can)
};

IntroMusic introMusicOf(const Workspace& ws, const std::filesystem::path& packFolder);

}  // namespace wf::intro
