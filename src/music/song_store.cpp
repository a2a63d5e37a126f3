/*
 * Packs a Song into bytes and unpacks it again. storeSong fills three writers (the song, the
 * sample frames, the sounds' commands) and joins them behind a header of 8 bytes with the sizes of
 * the first two; the third takes the rest. loadStoredSong opens one reader on each part and must
 * read every field in the order and width it was written, so the two functions have to change
 * together. storedSongParts only splits the bytes by the same header.
 */
#include "music/song_store.h"

#include <algorithm>

#include "music/byte_reader.h"
#include "samplegen/sample_store.h"

namespace wf::music {

namespace {

// loadStoredSong refuses any other number, so bytes of a changed layout need a new one.
constexpr uint8_t kVersion = 1;

// Stores numbers low byte first and keeps only the low bits of what it is given. A negative value
// survives if it is read back signed: -1 goes out through u16 as 0xFFFF and returns from s16 as
// -1.
class Writer {
 public:
  void u8(int v) { out.push_back(static_cast<char>(v)); }
  void u16(int v) {
    u8(v & 0xFF);
    u8(v >> 8 & 0xFF);
  }
  void u32(uint32_t v) {
    u16(static_cast<int>(v & 0xFFFF));
    u16(static_cast<int>(v >> 16));
  }
  std::string out;
};

// Reads what Writer wrote, in order; a read past the end marks the reader.
class Reader {
 public:
  explicit Reader(std::span<const uint8_t> bytes) : in_(bytes) {}
  // The position moves on even when the read fails, so a caller can read a whole run of fields and
  // ask cut() once afterwards.
  int u8() { return in_.u8(at_++); }
  int s8() { return static_cast<int8_t>(u8()); }
  int u16() {
    const int v = in_.u16(at_);
    at_ += 2;
    return v;
  }
  int s16() { return static_cast<int16_t>(u16()); }
  uint32_t u32() {
    const uint32_t v = in_.u32(at_);
    at_ += 4;
    return v;
  }
  bool cut() const { return in_.cut(); }
  bool has(std::size_t count) const { return in_.has(at_, count); }

 private:
  ByteReader in_;
  std::size_t at_ = 0;
};

void writeEnvelope(Writer& w, const Envelope& e) {
  w.u8(e.flags);
  // The count has one byte, so an envelope can have at most 255 points. Without points, only the
  // flags and this 0 are stored.
  w.u8(static_cast<int>(e.points.size()));
  if (e.points.empty()) return;
  w.u8(e.loopStart);
  w.u8(e.loopEnd);
  w.u8(e.sustainStart);
  w.u8(e.sustainEnd);
  // Ticks and values go in separate runs, which readEnvelope takes back in the same order.
  for (const Envelope::Point& p : e.points) w.u16(p.tick);
  for (const Envelope::Point& p : e.points) w.u8(p.value);
}

void readEnvelope(Reader& r, Envelope& e) {
  e.flags = static_cast<uint8_t>(r.u8());
  const int count = r.u8();
  // Returning here also keeps the clamp below from working with count - 1 = -1.
  if (count == 0) return;
  e.loopStart = static_cast<uint8_t>(r.u8());
  e.loopEnd = static_cast<uint8_t>(r.u8());
  e.sustainStart = static_cast<uint8_t>(r.u8());
  e.sustainEnd = static_cast<uint8_t>(r.u8());
  e.points.resize(count);
  for (Envelope::Point& p : e.points) p.tick = static_cast<uint16_t>(r.u16());
  for (Envelope::Point& p : e.points) p.value = static_cast<int8_t>(r.s8());
  // Loop and sustain points inside the envelope, whatever the bytes say.
  for (uint8_t* point : {&e.loopStart, &e.loopEnd, &e.sustainStart, &e.sustainEnd}) {
    // With 4 points, a loop end of 9 becomes 3.
    if (*point >= count) *point = static_cast<uint8_t>(count - 1);
  }
}

// A cell's fields in the order their columns are stored, and the bit of the mask that says a
// cell has each.
constexpr int kCellFields = 6;
// Both storing and loading walk this table, so its order is part of the stored format.
constexpr uint8_t Cell::*kCellField[kCellFields] = {&Cell::note,          &Cell::instrument,
                                                    &Cell::volumeCommand, &Cell::volume,
                                                    &Cell::effect,        &Cell::param};
// A command and its value share a bit: volumeCommand and volume use bit 2, effect and param bit 3.
// Both are stored or neither is, so a value without its command is lost and comes back as 0.
constexpr int kFieldMaskBit[kCellFields] = {0, 1, 2, 2, 3, 3};

// Which of a cell's fields are not the empty cell's.
int maskOf(const Cell& c) {
  // A cell with note 60, instrument 1 and kTempo 125 has mask 1 + 2 + 8 = 11 and takes five bytes
  // in all: 11, 60, 1, 20, 125.
  return (c.note != kNoNote) | (c.instrument != 0) << 1 | (c.volumeCommand != kVolumeNone) << 2 |
         (c.effect != kEffectNone) << 3;
}

}  // namespace

std::string storeSong(const Song& song) {
  // Three parts: the song, its samples' frames and its sounds' commands, each behind the other,
  // so that an intro's size report can tell what each costs.
  Writer w, frames, commands;
  w.u8(kVersion);
  w.u8(static_cast<int>(song.format));
  w.u16(song.flags);
  w.u8(song.channels);
  w.u8(song.speed);
  w.u8(song.tempo);
  w.u8(song.globalVolume);
  w.u8(song.mixVolume);
  w.u8(song.separation);
  // Both channel lists must have at least `channels` entries, as neither length is checked or
  // stored.
  for (int c = 0; c < song.channels; ++c) w.u16(song.channelPan[c]);
  for (int c = 0; c < song.channels; ++c) w.u8(song.channelVolume[c]);
  w.u16(static_cast<int>(song.orders.size()));
  for (uint8_t o : song.orders) w.u8(o);
  w.u16(static_cast<int>(song.patterns.size()));
  // Each pattern's cells a column at a time: the masks, then each field of the cells that have it.
  for (const Pattern& p : song.patterns) {
    w.u16(p.rows);
    // Even an empty cell costs its mask byte, which is how the loader knows what follows.
    for (const Cell& c : p.cells) w.u8(maskOf(c));
    for (int field = 0; field < kCellFields; ++field) {
      for (const Cell& c : p.cells) {
        if (maskOf(c) >> kFieldMaskBit[field] & 1) w.u8(c.*kCellField[field]);
      }
    }
  }
  w.u8(static_cast<int>(song.instruments.size()));
  for (const Instrument& in : song.instruments) {
    for (uint8_t s : in.noteSample) w.u8(s);
    // The difference wraps in its byte: note 60 played as 48 gives -12, stored as 244, and the
    // loader's (244 + 60) & 0xFF is 48 again.
    for (int n = 0; n < 120; ++n) w.u8(in.noteMap[n] - n);  // mostly 0: the note itself
    writeEnvelope(w, in.volumeEnvelope);
    writeEnvelope(w, in.panEnvelope);
    writeEnvelope(w, in.pitchEnvelope);
    w.u16(in.fadeout);
    for (int v : {in.newNoteAction, in.duplicateCheck, in.duplicateAction, in.globalVolume})
      w.u8(v);
    w.u16(in.pan);
    for (int v : {static_cast<int>(in.pitchPanSeparation), static_cast<int>(in.pitchPanCenter),

                  static_cast<int>(in.filterCutoff), static_cast<int>(in.filterResonance)}) {
      w.u8(v);
    }
  }
  w.u8(static_cast<int>(song.samples.size()));
  for (const Sample& s : song.samples) {
    // Moved up by one so that plain PCM (-1) is stored as 0. In one byte this leaves room for
    // sounds 0 .. 254.
    w.u8(s.sound + 1);
    // Stored for a sound's sample too: the loader sizes the PCM by it, and makeSoundSamples fills
    // that many frames.
    w.u32(static_cast<uint32_t>(s.pcm.size()));
    for (uint32_t v : {s.loopStart, s.loopEnd, s.sustainStart, s.sustainEnd, s.c5speed}) w.u32(v);
    for (int v :
         {static_cast<int>(s.flags), static_cast<int>(s.relativeNote), static_cast<int>(s.finetune),
          static_cast<int>(s.volume), static_cast<int>(s.globalVolume)}) {
      w.u8(v);
    }
    w.u16(s.pan);
    for (int v : {s.vibratoType, s.vibratoSweep, s.vibratoDepth, s.vibratoRate}) w.u8(v);
    // A sound's sample keeps only where it begins in the sound: its PCM is made at the start.
    if (s.sound >= 0) {
      w.u32(s.soundOffset);
      continue;
    }
    // 16-bit samples as deltas, their low bytes then their high bytes; 8-bit ones as they are,
    // which LZMA packs tighter than their deltas.
    int previous = 0;
    if (s.flags & Sample::k16Bit) {
      std::string high;
      for (int16_t v : s.pcm) {
        // The difference can need 17 bits, but its low 16 are enough: from 30000 to -30000 it is
        // -60000, stored as 5536, and 30000 + 5536 wraps to -30000 when loaded.
        const int d = v - previous;
        previous = v;
        frames.u8(d & 0xFF);
        high.push_back(static_cast<char>(d >> 8 & 0xFF));
      }
      // The high bytes wait until all low bytes of this sample are out, so each sample's frames
      // stay in one piece.
      frames.out += high;
    } else {
      // Only the high byte is kept; for an 8-bit sample it is the whole value.
      for (int16_t v : s.pcm) frames.u8(v >> 8 & 0xFF);
    }
  }
  // Each sound's commands a field at a time: the opcodes, then each parameter of every command.
  commands.u8(static_cast<int>(song.sounds.size()));
  for (const Sound& sound : song.sounds) {
    commands.u32(static_cast<uint32_t>(sound.length));
    commands.u8(static_cast<int>(sound.commands.size()));
    for (const SampleCommand& c : sound.commands) {
      // 255 runs nothing.
      commands.u8(c.opcode >= 0 && c.opcode < kSampleOperationCount ? c.opcode : 255);
    }
    // Within the operation's range, as the sound runs them: then each fits 16 bits.
    for (int j = 0; j < kSampleParams; ++j) {
      for (const SampleCommand& c : sound.commands) {
        const bool known = c.opcode >= 0 && c.opcode < kSampleOperationCount;
        // An unknown opcode has no row of maxima to clamp by, so its parameters are stored as 0.
        commands.u16(known ? std::clamp(c.params[j], 0, kSampleParamMaxima[c.opcode][j]) : 0);
      }
    }
  }
  // The header gets its own writer because the sizes are known only once the parts are complete.
  Writer stored;
  stored.u32(static_cast<uint32_t>(w.out.size()));
  stored.u32(static_cast<uint32_t>(frames.out.size()));
  return stored.out + w.out + frames.out + commands.out;
}

// The pieces are views into `stored`, which must outlive them. The header counts with the song:
// with sizes 100 and 50 in 200 bytes, the pieces have 108, 50 and 42 bytes. If the sizes do not
// fit, everything goes into the first piece, so the pieces add up to the whole either way.
StoredSongParts storedSongParts(std::string_view stored) {
  std::span<const uint8_t> bytes(reinterpret_cast<const uint8_t*>(stored.data()), stored.size());
  ByteReader in(bytes);
  const std::size_t song = in.u32(0), frames = in.u32(4);
  if (in.cut() || !in.has(8, song) || !in.has(8 + song, frames)) return {stored, {}, {}};
  return {stored.substr(0, 8 + song), stored.substr(8 + song, frames),
          stored.substr(8 + song + frames)};
}

std::optional<Song> loadStoredSong(std::span<const uint8_t> bytes, const SongFeatures& features) {
  ByteReader header(bytes);
  const std::size_t songBytes = header.u32(0), frameBytes = header.u32(4);
  // Both sizes come from the bytes themselves and must be checked before the subspans are taken,
  // since a subspan past the end is undefined.
  if (header.cut() || !header.has(8, songBytes) || !header.has(8 + songBytes, frameBytes))
    return std::nullopt;
  Reader r(bytes.subspan(8, songBytes)), frames(bytes.subspan(8 + songBytes, frameBytes)),
      commands(bytes.subspan(8 + songBytes + frameBytes));
  if (r.u8() != kVersion) return std::nullopt;
  Song song;
  const int format = r.u8();
  if (format > static_cast<int>(Format::It)) return std::nullopt;
  song.format = static_cast<Format>(format);
  song.flags = static_cast<uint16_t>(r.u16());
  song.channels = r.u8();
  song.speed = static_cast<uint8_t>(r.u8());
  song.tempo = static_cast<uint8_t>(r.u8());
  song.globalVolume = static_cast<uint8_t>(r.u8());
  song.mixVolume = static_cast<uint8_t>(r.u8());
  song.separation = static_cast<uint8_t>(r.u8());
  // With at least one channel, every pattern accepted below has cells.
  if (song.channels < 1 || song.speed == 0 || song.tempo < 32) return std::nullopt;
  for (int c = 0; c < song.channels; ++c) song.channelPan.push_back(static_cast<int16_t>(r.s16()));
  for (int c = 0; c < song.channels; ++c)
    song.channelVolume.push_back(static_cast<uint8_t>(r.u8()));
  // The orders come before the patterns, so they can be checked against the pattern count only at
  // the end.
  song.orders.resize(r.u16());
  for (uint8_t& o : song.orders) o = static_cast<uint8_t>(r.u8());
  song.patterns.resize(r.u16());
  for (Pattern& p : song.patterns) {
    p.rows = r.u16();
    // Asking cut() for each pattern stops a truncated song early. Otherwise up to 65,535 patterns
    // could each allocate as many as 256 * 255 cells for bytes that are not there.
    if (p.rows < 1 || p.rows > 256 || r.cut()) return std::nullopt;
    p.cells.resize(static_cast<std::size_t>(p.rows) * song.channels);
    std::vector<uint8_t> masks(p.cells.size());
    for (uint8_t& m : masks) m = static_cast<uint8_t>(r.u8());
    for (int field = 0; field < kCellFields; ++field) {
      for (std::size_t i = 0; i < p.cells.size(); ++i) {
        // A field whose bit is not set keeps the empty cell's value, such as kNoNote.
        if (masks[i] >> kFieldMaskBit[field] & 1)
          p.cells[i].*kCellField[field] = static_cast<uint8_t>(r.u8());
      }
    }
    for (Cell& c : p.cells) {
      // Codes beyond the enums become none, so that code using them as a shift, as featuresOf
      // does, stays within its masks.
      if (c.volumeCommand >= kVolumeCommandCount) c.volumeCommand = kVolumeNone;
      if (c.effect >= kEffectCount) c.effect = kEffectNone;
    }
  }
  song.instruments.resize(r.u8());
  // featuresOf sets kPartInstruments from the song's kInstruments flag, not from its list, so with
  // features made there a song without the flag loads only if its list is empty.
  if (!song.instruments.empty() && !(features.parts & kPartInstruments)) return std::nullopt;
  for (Instrument& in : song.instruments) {
    for (uint8_t& s : in.noteSample) s = static_cast<uint8_t>(r.u8());
    // Undoes the stored difference and then holds the result to 119, the last note.
    for (int n = 0; n < 120; ++n)
      in.noteMap[n] = static_cast<uint8_t>(std::min((r.u8() + n) & 0xFF, 119));
    readEnvelope(r, in.volumeEnvelope);
    readEnvelope(r, in.panEnvelope);
    readEnvelope(r, in.pitchEnvelope);
    in.fadeout = static_cast<uint16_t>(r.u16());
    // Whatever the byte says, the first two end up in 0 .. 3 and the action in 0 .. 2.
    in.newNoteAction = static_cast<uint8_t>(r.u8() & 3);
    in.duplicateCheck = static_cast<uint8_t>(r.u8() & 3);
    in.duplicateAction = static_cast<uint8_t>(r.u8() % 3);
    in.globalVolume = static_cast<uint8_t>(r.u8());
    in.pan = static_cast<int16_t>(r.s16());
    in.pitchPanSeparation = static_cast<int8_t>(r.s8());
    in.pitchPanCenter = static_cast<uint8_t>(r.u8());
    in.filterCutoff = static_cast<uint8_t>(r.u8());
    in.filterResonance = static_cast<uint8_t>(r.u8());
  }
  song.samples.resize(r.u8());
  for (Sample& s : song.samples) {
    // Reading sounds is left out of an intro whose song has none.
    const int sound = r.u8() - 1;
    if (sound >= 0 && !(features.parts & kPartSounds)) return std::nullopt;
    // Without kPartSounds the sample keeps its default of -1, plain PCM.
    if (features.parts & kPartSounds) s.sound = static_cast<int16_t>(sound);
    // Checked before the PCM is sized by it. For plain PCM the check asks for one byte per frame,
    // as the flags are not read yet; a 16-bit sample short of its second bytes is caught by cut()
    // at the end.
    const uint32_t length = r.u32();
    // A sound's frames are made, not read: no longer than the longest sound.
    if (s.sound >= 0 ? length > kMaxSampleLength : !frames.has(length)) return std::nullopt;
    // No loop point may lie beyond the sample's frames.
    s.loopStart = std::min(r.u32(), length);
    s.loopEnd = std::min(r.u32(), length);
    s.sustainStart = std::min(r.u32(), length);
    s.sustainEnd = std::min(r.u32(), length);
    s.c5speed = r.u32();
    s.flags = static_cast<uint8_t>(r.u8());
    s.relativeNote = static_cast<int8_t>(r.s8());
    s.finetune = static_cast<int8_t>(r.s8());
    s.volume = static_cast<uint8_t>(r.u8());
    s.globalVolume = static_cast<uint8_t>(r.u8());
    s.pan = static_cast<int16_t>(r.s16());
    s.vibratoType = static_cast<uint8_t>(r.u8());
    s.vibratoSweep = static_cast<uint8_t>(r.u8());
    s.vibratoDepth = static_cast<uint8_t>(r.u8());
    s.vibratoRate = static_cast<uint8_t>(r.u8());
    // For a sound's sample these frames stay zero until makeSoundSamples renders them.
    s.pcm.resize(length);
    if (s.sound >= 0) {
      s.soundOffset = r.u32();
      continue;
    }
    int previous = 0;
    if (s.flags & Sample::k16Bit) {
      // The first pass parks the low bytes in the PCM itself; the second adds the high bytes and
      // sums the deltas.
      for (int16_t& v : s.pcm) v = static_cast<int16_t>(frames.u8());
      for (int16_t& v : s.pcm) {
        // A low byte of 0xA0 and a high byte of 0x15 make the delta 5536. The cast wraps the sum
        // to 16 bits, as storing relied on.
        previous = static_cast<int16_t>(previous + ((v & 0xFF) | frames.u8() << 8));
        v = static_cast<int16_t>(previous);
      }
    } else {
      for (int16_t& v : s.pcm) v = static_cast<int16_t>(frames.s8() * 256);
    }
  }
  const int sounds = commands.u8();
  if (sounds > 0 && !(features.parts & kPartSounds)) return std::nullopt;
  if (features.parts & kPartSounds) song.sounds.resize(sounds);
  for (Sound& sound : song.sounds) {
    sound.length = static_cast<int32_t>(commands.u32());
    sound.commands.resize(commands.u8());
    for (SampleCommand& c : sound.commands) c.opcode = commands.u8();
    for (int j = 0; j < kSampleParams; ++j) {
      for (SampleCommand& c : sound.commands) c.params[j] = commands.u16();
    }
  }
  // Every reference inside the song.
  for (const Sample& s : song.samples) {
    // Can only be checked here, because the sounds are read after the samples that name them.
    if (s.sound >= static_cast<int>(song.sounds.size())) return std::nullopt;
  }
  for (uint8_t o : song.orders) {
    // The skip and end marks are no pattern numbers and pass as they are.
    if (o >= song.patterns.size() && o != Song::kSkipOrder && o != Song::kEndOrder)
      return std::nullopt;
  }
  // The last word on all reads above: fields taken past the end of a part may already be in the
  // song, so it is handed out only if no reader was cut. Bytes left over in a part are not looked
  // at.
  if (r.cut() || frames.cut() || commands.cut()) return std::nullopt;
  return song;
}

}  // namespace wf::music
