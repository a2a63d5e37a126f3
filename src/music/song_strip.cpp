/*
 * Shrinks a song in place, from the outside in: orders mark patterns, the kept patterns' cells
 * mark instruments or samples, kept instruments mark samples, and kept samples mark sounds. Each
 * stage marks what is used, rewrites the references through a number table and compacts the list.
 * A later stage looks only at what the earlier ones kept, so the stages cannot be swapped.
 */
#include <algorithm>

#include "music/song_store.h"

namespace wf::music {

namespace {

// New numbers for the kept entries (1-based; 0 for dropped ones), entry 0 standing for none.
std::vector<uint8_t> renumber(const std::vector<bool>& kept) {
  // Kept {yes, no, yes} gives {0, 1, 0, 2}. A 1-based reference indexes this directly; a 0-based
  // one looks up index + 1 and subtracts 1.
  std::vector<uint8_t> number(kept.size() + 1, 0);
  int next = 0;
  for (std::size_t i = 0; i < kept.size(); ++i) {
    if (kept[i]) number[i + 1] = static_cast<uint8_t>(++next);
  }
  return number;
}

template <typename T>
void keepOnly(std::vector<T>& items, const std::vector<bool>& kept) {
  std::size_t to = 0;
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (!kept[i]) continue;
    if (to != i) items[to] = std::move(items[i]);
    ++to;
  }
  items.resize(to);
}

}  // namespace

void stripSong(Song& song) {
  std::vector<bool> patternUsed(song.patterns.size(), false);
  for (uint8_t order : song.orders) {
    if (order < song.patterns.size()) patternUsed[order] = true;
  }
  const std::vector<uint8_t> patternNumber = renumber(patternUsed);
  for (uint8_t& order : song.orders) {
    // An order at or past the pattern count names no pattern and stays as it is, still outside the
    // shortened list.
    if (order < song.patterns.size()) order = static_cast<uint8_t>(patternNumber[order + 1] - 1);
  }
  keepOnly(song.patterns, patternUsed);

  const bool instruments = (song.flags & Song::kInstruments) != 0;
  // Without the instruments flag, a cell's instrument number names a sample directly.
  const std::size_t named = instruments ? song.instruments.size() : song.samples.size();
  std::vector<bool> namedUsed(named, false);
  for (const Pattern& p : song.patterns) {
    for (const Cell& c : p.cells) {
      if (c.instrument >= 1 && c.instrument <= named) namedUsed[c.instrument - 1] = true;
    }
  }
  std::vector<bool> sampleUsed(song.samples.size(), false);
  if (instruments) {
    for (std::size_t i = 0; i < song.instruments.size(); ++i) {
      if (!namedUsed[i]) continue;
      for (uint8_t s : song.instruments[i].noteSample) {
        if (s >= 1 && s <= song.samples.size()) sampleUsed[s - 1] = true;
      }
    }
  } else {
    sampleUsed = namedUsed;
  }
  const std::vector<uint8_t> cellNumber = renumber(namedUsed);
  for (Pattern& p : song.patterns) {
    for (Cell& c : p.cells) c.instrument = c.instrument <= named ? cellNumber[c.instrument] : 0;
  }
  const std::vector<uint8_t> sampleNumber = renumber(sampleUsed);
  if (instruments) {
    keepOnly(song.instruments, namedUsed);
    for (Instrument& in : song.instruments) {
      // Checked against the old sample count, because these are still the old numbers.
      for (uint8_t& s : in.noteSample) s = s <= sampleUsed.size() ? sampleNumber[s] : 0;
    }
  }
  keepOnly(song.samples, sampleUsed);
  std::vector<bool> soundUsed(song.sounds.size(), false);
  for (const Sample& s : song.samples) {
    if (s.sound >= 0) soundUsed[s.sound] = true;
  }
  const std::vector<uint8_t> soundNumber = renumber(soundUsed);
  for (Sample& s : song.samples) {
    if (s.sound >= 0) s.sound = static_cast<int16_t>(soundNumber[s.sound + 1] - 1);
  }
  keepOnly(song.sounds, soundUsed);
  // Behind a loop that plays to the end of the note, nothing is heard.
  for (Sample& s : song.samples) {
    // A sustain loop keeps its tail.
    if ((s.flags & Sample::kLoop) && !(s.flags & Sample::kSustain) && s.loopEnd < s.pcm.size()) {
      s.pcm.resize(s.loopEnd);
    }
  }
}

}  // namespace wf::music
