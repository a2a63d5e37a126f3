#include "intro/music.h"
#include "intro/song_player.h"
#include "intro/voice_mixer.h"
#include "music/song_store.h"

namespace wf::intro {

std::unique_ptr<Music> openModuleMusic(std::span<const uint8_t> bytes, int rate) {
  std::optional<music::Song> song = music::loadStoredSong(bytes, kSongFeatures);
  if (!song) return nullptr;
  return std::make_unique<SongPlayer>(std::move(*song), rate);
}

}  // namespace wf::intro
