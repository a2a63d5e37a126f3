/*
 * Finds the samples of a module that are renderings of the generator's sounds, ties them to those
 * sounds and writes fresh frames into the module's bytes. matchSounds compares frames,
 * soundsOfSong adds the matches remembered for the same file, and bindSounds copies the commands
 * into the song and has makeSoundSamples render them. The last moduleWithSounds runs the whole
 * chain, and the order matters: the sounds must be bound before the frames are encoded, as
 * encoding takes each sample's current PCM.
 */
#include "music/song_sounds.h"

#include <algorithm>
#include <cstdlib>
#include <map>

#include "samplegen/sound_render.h"

namespace wf::music {

namespace {

// Keeps short or almost silent samples from matching a sound by chance.
constexpr int kLoudFramesNeeded = 16;

bool sixteenBit(const Sample& s) {
  return (s.flags & Sample::k16Bit) != 0;
}

// A frame at the sample's bit depth: 8-bit samples keep the high byte, rounded down.
int atDepth(int v, bool sixteen) {
  return sixteen ? v : v >> 8;
}

// A frame is loud when it differs from silence by more than the tolerance of a match.
bool loud(int v) {
  // The unit is a step of the sample's depth: in an 8-bit sample 300 becomes 1 and is still
  // silence, while 512 becomes 2 and is loud.
  return std::abs(v) > 1;
}

std::vector<int16_t> soundOf(const SampleSlot& slot) {
  return renderSound(slot.length, {slot.commands.data(), static_cast<std::size_t>(slot.count)});
}

// Where `sample` begins in `sound`, when it is that sound.
std::optional<uint32_t> offsetIn(const std::vector<int16_t>& sound, const Sample& sample) {
  const bool sixteen = sixteenBit(sample);
  const std::vector<int16_t>& pcm = sample.pcm;
  // Gives the index of the first loud frame, or the frame count when there is none.
  const auto firstLoud = [sixteen](const std::vector<int16_t>& frames) {
    return std::find_if(frames.begin(), frames.end(),
                        [sixteen](int16_t v) { return loud(atDepth(v, sixteen)); }) -
           frames.begin();
  };
  // A sample may have lost silence from its start but not gained any, so a sound that gets loud
  // earlier than the sample is no match.
  const std::ptrdiff_t inSample = firstLoud(pcm), inSound = firstLoud(sound);
  if (inSample == static_cast<std::ptrdiff_t>(pcm.size()) ||
      inSound == static_cast<std::ptrdiff_t>(sound.size()) || inSound < inSample) {
    return std::nullopt;
  }
  // If the sound gets loud at frame 500 and the sample at frame 20, the sample begins at frame 480
  // of the sound.
  const std::size_t offset = static_cast<std::size_t>(inSound - inSample);
  int loudFrames = 0;
  for (std::size_t i = 0; i < pcm.size(); ++i) {
    const int mine = atDepth(pcm[i], sixteen);
    const int theirs = offset + i < sound.size() ? atDepth(sound[offset + i], sixteen) : 0;
    // One frame too far off is enough to refuse the whole sound.
    if (std::abs(mine - theirs) > 1) return std::nullopt;
    loudFrames += loud(mine);
  }
  if (loudFrames < kLoudFramesNeeded) return std::nullopt;
  return static_cast<uint32_t>(offset);
}

// The frames of a sample that is `sound` from `offset` on.
std::vector<int16_t> framesOf(const std::vector<int16_t>& sound, uint32_t offset,
                              std::size_t frames, bool sixteen) {
  std::vector<int16_t> pcm(frames, 0);
  for (std::size_t i = 0; i < frames && offset + i < sound.size(); ++i) {
    const int v = sound[offset + i];
    // An 8-bit sample keeps a zero low byte: 1000 becomes 3 * 256 = 768.
    pcm[i] = static_cast<int16_t>(sixteen ? v : (v >> 8) * 256);
  }
  return pcm;
}

}  // namespace

std::vector<SoundMatch> matchSounds(const SongRead& read, const SampleGenerator& gen) {
  std::vector<SoundMatch> matches;
  if (!read.song) return matches;
  // Each sound is rendered once, before the samples are compared. The map is in slot order, so
  // when several slots make the same frames the lowest one wins.
  std::map<int, std::vector<int16_t>> sounds;
  for (int slot = 0; slot < kSampleSlots; ++slot) {
    if (gen.slots[slot].count > 0) sounds[slot] = soundOf(gen.slots[slot]);
  }
  const std::vector<Sample>& samples = read.song->samples;
  for (std::size_t s = 0; s < samples.size(); ++s) {
    if (s < read.sampleBytes.size() && read.sampleBytes[s].compressed) continue;
    for (const auto& [slot, sound] : sounds) {
      if (const std::optional<uint32_t> offset = offsetIn(sound, samples[s])) {
        matches.push_back({static_cast<int>(s), slot, *offset});
        break;
      }
    }
  }
  return matches;
}

std::vector<SoundMatch> soundsOfSong(const SongRead& read, const SampleGenerator& gen,
                                     const MusicSounds& kept, const std::string& file) {
  std::vector<SoundMatch> matches = matchSounds(read, gen);
  if (kept.file != file || !read.song) return matches;
  for (const SoundMatch& k : kept.matches) {
    // What the frames show now wins over what was kept. The search also sees kept matches already
    // added, so a sample gets no second one.
    const bool found = std::any_of(matches.begin(), matches.end(),
                                   [&k](const SoundMatch& m) { return m.sample == k.sample; });
    if (found || k.sample >= static_cast<int>(read.song->samples.size())) continue;
    if (k.slot < 0 || k.slot >= kSampleSlots || gen.slots[k.slot].count <= 0) continue;
    matches.push_back(k);
  }
  // Kept matches were added at the end; sorting puts the list back in sample order.
  std::sort(matches.begin(), matches.end(),
            [](const SoundMatch& a, const SoundMatch& b) { return a.sample < b.sample; });
  return matches;
}

void bindSounds(Song& song, std::span<const SoundMatch> matches, const SampleGenerator& gen) {
  std::map<int, int16_t> soundOfSlot;
  for (const SoundMatch& m : matches) {
    if (m.sample < 0 || m.sample >= static_cast<int>(song.samples.size())) continue;
    if (m.slot < 0 || m.slot >= kSampleSlots || gen.slots[m.slot].count <= 0) continue;
    // The size before the push is the index the new sound will get. A slot met again keeps its
    // first index, so samples of one slot share one sound.
    auto [entry, added] = soundOfSlot.try_emplace(m.slot, static_cast<int16_t>(song.sounds.size()));
    if (added) {
      const SampleSlot& slot = gen.slots[m.slot];
      // A list that begins by setting its length makes the same sound from any length: the one
      // it is stored with is then the same wherever the sound was last run.
      const bool sized = slot.commands[0].opcode == kSetSize;
      song.sounds.push_back({sized ? kDefaultSampleLength : slot.length,
                             {slot.commands.begin(), slot.commands.begin() + slot.count}});
    }
    Sample& sample = song.samples[m.sample];
    sample.sound = entry->second;
    sample.soundOffset = m.offset;
  }
  // Comes last, as it needs all the sounds in the song and every sample tied to its own.
  makeSoundSamples(song);
}

void makeSoundSamples(Song& song) {
  std::vector<std::vector<int16_t>> sounds;
  for (const Sound& sound : song.sounds)
    sounds.push_back(renderSound(sound.length, sound.commands));
  for (Sample& sample : song.samples) {
    // Samples of plain PCM (-1) keep their frames.
    if (sample.sound < 0 || sample.sound >= static_cast<int>(sounds.size())) continue;
    // The current size of the PCM sets how many frames are made, so it must be right before this
    // call, even if the frames themselves are still zeros.
    sample.pcm =
        framesOf(sounds[sample.sound], sample.soundOffset, sample.pcm.size(), sixteenBit(sample));
  }
}

std::string moduleWithSounds(std::string bytes, const SongRead& read, const Song& song) {
  for (std::size_t s = 0; s < song.samples.size() && s < read.sampleBytes.size(); ++s) {
    const Sample& sample = song.samples[s];
    const SampleBytes& place = read.sampleBytes[s];
    if (sample.sound < 0 || place.compressed) continue;
    const std::vector<uint8_t> frames = encodeSamples(sample.pcm, place.encoding);
    // The position is tested first so that the subtraction cannot wrap below zero. Frames that
    // would not fit are skipped whole, and the module never changes its size.
    if (place.at > bytes.size() || frames.size() > bytes.size() - place.at) continue;
    std::copy(frames.begin(), frames.end(), bytes.begin() + static_cast<std::ptrdiff_t>(place.at));
  }
  return bytes;
}

std::string moduleWithSounds(std::string bytes, const SampleGenerator& gen, const MusicSounds& kept,
                             const std::string& file) {
  SongRead read = readSong({reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()});
  if (!read.song) return bytes;
  const std::vector<SoundMatch> matches = soundsOfSong(read, gen, kept, file);
  if (matches.empty()) return bytes;
  // Changes the song inside `read`; the places of the samples in the file stay valid because the
  // frame counts do not change.
  bindSounds(*read.song, matches, gen);
  return moduleWithSounds(std::move(bytes), read, *read.song);
}

}  // namespace wf::music
