#include "intro/music.h"
#include "intro/song_player.h"
#include "intro/voice_mixer.h"
#include "music/song_sounds.h"
#include "music/song_store.h"

namespace wf::intro {

std::unique_ptr<Music> openModuleMusic(std::span<const uint8_t> bytes, int rate) {
  std::optional<music::Song> song = music::loadStoredSong(bytes, kSongFeatures);
  if (!song) return nullptr;
  // Samples made from the pack's sounds are made here, before the song plays; the test is a
  // constant in an intro, so one whose song has no sounds carries no sample generator.
  if (songUses(music::kPartSounds)) music::makeSoundSamples(*song);
  return std::make_unique<SongPlayer>(std::move(*song), rate);
}

}  // namespace wf::intro
