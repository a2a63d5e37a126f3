#pragma once
// Module samples that are Sample generator sounds. An author makes a sound, saves it as WAV, loads
// it into a tracker and writes the song; the song's sample then holds the sound's frames, brought
// to the sample's bit depth and often with the silence at its start trimmed. Found again by their
// frames, such samples are made from the sound's commands wherever the song plays: the editor
// plays a copy of the module with them in it, and an intro stores the commands instead of the
// frames.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "music/song_readers.h"
#include "samplegen/sample_store.h"

namespace wf::music {

// One of a song's samples that is one of the generator's sounds.
struct SoundMatch {
  int sample = 0;       // in the song's samples
  int slot = 0;         // the Sample generator's sample
  uint32_t offset = 0;  // the frames of the sound before the sample's first
  bool operator==(const SoundMatch&) const = default;
};

// The sounds among `gen`'s samples with commands that the read song's samples are: a sample
// matches a sound when each of its frames is within one step of its bit depth of the sound's,
// from the sound's first loud frame aligned on the sample's (silence past the sound's end). A
// sample with fewer than 16 loud frames matches nothing, nor does one whose frames the file
// stores compressed (the editor could not hand the sound to its player in that file).
std::vector<SoundMatch> matchSounds(const SongRead& read, const SampleGenerator& gen);

// The samples of the workspace's music found to be its sounds, kept while the editor runs: when
// the author changes a sound after the song was written, the song's sample no longer matches it,
// but it still is that sound, and plays as it sounds now.
struct MusicSounds {
  // The module they were found in. Text, not a path: every workspace holds one, the intro's too,
  // and the intro links no file system library.
  std::string file;
  std::vector<SoundMatch> matches;
};

// The read song's sounds: those matchSounds finds, and those `kept` found in the same file for
// samples that no longer match (their sound was changed), where that sound still has commands.
std::vector<SoundMatch> soundsOfSong(const SongRead& read, const SampleGenerator& gen,
                                     const MusicSounds& kept, const std::string& file);

// Makes the matched samples of `song` (as it was read, before stripping) the sounds of `gen`'s
// slots: their commands go into song.sounds, one entry per slot, and the samples name them and
// get their frames made anew from the commands, as they sound now.
void bindSounds(Song& song, std::span<const SoundMatch> matches, const SampleGenerator& gen);

// The frames of every sample that is a sound, made from the song's sounds.
void makeSoundSamples(Song& song);

// The module's bytes with the frames of the samples that are sounds written in place of theirs,
// for a player that reads the file itself. `song` is the read song after bindSounds.
std::string moduleWithSounds(std::string bytes, const SongRead& read, const Song& song);

// The module file's bytes as the workspace's sounds make them: read, its sounds found
// (soundsOfSong) and written in. Bytes that are no module the replayer reads are left as they are.
std::string moduleWithSounds(std::string bytes, const SampleGenerator& gen, const MusicSounds& kept,
                             const std::string& file);

}  // namespace wf::music
