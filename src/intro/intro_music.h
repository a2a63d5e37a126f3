#pragma once
// The music an intro carries: the module the pack's track names, read and stripped to the song
// as the intro stores it. A module the intro's replayer cannot play is refused with the reason
// (what the file holds that the replayer lacks), so the author can change the music or ask for a
// silent intro.

#include <filesystem>
#include <string>

#include "model/workspace.h"
#include "music/song_sounds.h"

namespace wf::intro {

struct IntroMusic {
  std::string bytes;    // the stored song; empty: no music
  std::string problem;  // why the track's music cannot go into the intro ("" when it can)
  std::vector<music::SoundMatch> sounds;  // the song's samples made from the workspace's sounds
  int samples = 0;                        // the song's samples, as the file holds them
};

// The song's samples that are sounds of the workspace's Sample generator (ws.samples) are stored
// as the sounds' commands, and made from them when the intro starts.
IntroMusic introMusicOf(const Workspace& ws, const std::filesystem::path& packFolder);

// "2 of 4 samples are sounds 0 and 3 of the Sample generator".
std::string soundsLine(const IntroMusic& music);

}  // namespace wf::intro
