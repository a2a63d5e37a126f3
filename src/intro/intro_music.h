#pragma once
// The music an intro carries: the module the pack's track names, when the intro's replayer can
// play it. Otherwise the intro is made silent (it then runs on the wall clock) and the reason is
// said, so the author can change the music or accept the silence.

#include <filesystem>
#include <string>

#include "model/workspace.h"

namespace wf::intro {

struct IntroMusic {
  std::string bytes;    // empty: no music
  std::string warning;  // why music the track names is left out ("" when none is)
};

IntroMusic introMusicOf(const Workspace& ws, const std::filesystem::path& packFolder);

}  // namespace wf::intro
