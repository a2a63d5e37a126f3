/*
 * Builds whole S3M, XM and IT files in memory from a TestSong and returns each as a byte string.
 * Each writer appends to an Out of its own, so calls share no state. S3M and IT point to their
 * parts by position: the writer first appends zeros for a table or header, remembers where they
 * are, and patches them once the part has been placed. XM needs no patching, since its sizes are
 * known before the data. giveChannelsTheirOwnSamples changes the song itself and so has to run
 * before a writer. Indices and ranges are not checked, so the song must fit the format.
 */
#include "song_writers.h"

namespace wf::test {

namespace {

// The file so far: the append methods grow it, put16 and put32 overwrite bytes that must already
// exist. Numbers are little-endian whatever the host's byte order.
struct Out {
  std::string bytes;
  // Keeps the low eight bits, so signed fields can be passed as they are: -12 is stored as 244.
  void u8(int v) { bytes.push_back(static_cast<char>(v)); }
  void u16(int v) {
    u8(v & 0xFF);
    u8(v >> 8 & 0xFF);
  }
  void u32(uint32_t v) {
    u16(static_cast<int>(v & 0xFFFF));
    u16(static_cast<int>(v >> 16));
  }
  // Fills a field of fixed length: longer text is cut, shorter text padded with zeros, so the
  // fields after it keep their places. Text of the full length gets no terminator.
  void text(const std::string& t, std::size_t length) {
    std::string padded = t.substr(0, length);
    padded.resize(length, '\0');
    bytes += padded;
  }
  void zeros(std::size_t n) { bytes.append(n, '\0'); }
  std::size_t size() const { return bytes.size(); }
  void put16(std::size_t at, int v) {
    bytes[at] = static_cast<char>(v & 0xFF);
    bytes[at + 1] = static_cast<char>(v >> 8 & 0xFF);
  }
  void put32(std::size_t at, uint32_t v) {
    put16(at, static_cast<int>(v & 0xFFFF));
    put16(at + 2, static_cast<int>(v >> 16));
  }
  // The outer remainder keeps an aligned size unchanged: with to = 16, size 17 gets 15 zeros and
  // size 32 gets none, not 16.
  void align(std::size_t to) { zeros((to - size() % to) % to); }
};

bool loops(const TestSample& s) {
  return s.loopEnd > s.loopStart;
}

}  // namespace

// Rebuilds the sample and instrument lists from the cells: each pair of channel and old number
// that is played gets one new entry, and the cells are renumbered to it. Entries that no cell
// plays are dropped.
void giveChannelsTheirOwnSamples(TestSong& song) {
  const bool instruments = !song.instruments.empty();
  // Copies, because the song's own lists are emptied here and refilled while the old entries are
  // still being read.
  const std::vector<TestSample> samples = song.samples;
  const std::vector<TestInstrument> instrumentsBefore = song.instruments;
  song.samples.clear();
  song.instruments.clear();
  // New number by channel and old number; 0 means not made yet. The extra column is there because
  // cell numbers start at 1.
  std::vector<std::vector<int>> copy(
      static_cast<std::size_t>(song.channels),
      std::vector<int>(instruments ? instrumentsBefore.size() + 1 : samples.size() + 1, 0));
  for (auto& pattern : song.patterns) {
    for (std::size_t i = 0; i < pattern.size(); ++i) {
      TestCell& cell = pattern[i];
      const auto c = static_cast<int>(i % static_cast<std::size_t>(song.channels));
      if (cell.instrument == 0) continue;
      // A reference into the table, so the number set below is found again by later cells of this
      // channel.
      int& number = copy[c][cell.instrument];
      if (number == 0) {
        const int sampleIndex =
            instruments ? instrumentsBefore[cell.instrument - 1].sample - 1 : cell.instrument - 1;
        const TestSample& from = samples[sampleIndex];
        // The period grows by 3 per channel, plus 1: from 64, channels 0, 1 and 2 get 65, 68 and
        // 71. The length stays that of the old sample.
        TestSample tone = toneSample(static_cast<int>(from.frames.size()), from.period + 3 * c + 1,
                                     from.brightness, from.sixteenBit);
        // Volume, tuning, pan, vibrato and sustain points stay those of the old sample; only what
        // follows from the new period is replaced.
        TestSample sample = from;
        sample.frames = tone.frames;
        sample.period = tone.period;
        // toneSample sets a loop in its result, so it is taken over only if the old sample had
        // one. The old loop points would not span whole periods of the new tone: 2000 frames of
        // period 65 loop from 1025, 15 periods before the end.
        if (from.loopEnd > from.loopStart) {
          sample.loopStart = tone.loopStart;
          sample.loopEnd = tone.loopEnd;
        }
        song.samples.push_back(sample);
        if (instruments) {
          TestInstrument instrument = instrumentsBefore[cell.instrument - 1];
          // Taken after the push, so the size is the 1-based number of the sample just added.
          instrument.sample = static_cast<int>(song.samples.size());
          song.instruments.push_back(instrument);
          number = static_cast<int>(song.instruments.size());
        } else {
          number = static_cast<int>(song.samples.size());
        }
      }
      cell.instrument = number;
    }
  }
}

// Order of the parts: header, order list, pointers, pan, sample headers, patterns, sample data.
// The sample headers stay blank until the last loop, which knows where the data lies.
std::string writeS3m(const TestSong& song) {
  Out o;
  o.text("wf test s3m", 28);
  o.u8(0x1A);
  o.u8(16);
  o.u16(0);
  // Rounds the order count up to even: 1 becomes 2 and 3 becomes 4. The added entry is written as
  // 255, the end mark.
  const int orders = static_cast<int>(song.orders.size() + 1) & ~1;
  o.u16(orders);
  o.u16(static_cast<int>(song.samples.size()));
  o.u16(static_cast<int>(song.patterns.size()));
  o.u16(0);
  o.u16(0x1320);
  o.u16(2);  // unsigned samples
  o.text("SCRM", 4);
  o.u8(song.globalVolume);
  o.u8(song.speed);
  o.u8(song.tempo);
  o.u8(0x80 | song.mixVolume);
  o.u8(0);
  o.u8(252);
  o.zeros(10);
  // Even channels go to the left group and odd ones to the right: channels 0, 1, 2, 3 become 0, 8,
  // 1, 9. 255 marks a channel as unused.
  for (int c = 0; c < 32; ++c) o.u8(c < song.channels ? ((c & 1) ? 8 + c / 2 : c / 2) : 255);
  for (int i = 0; i < orders; ++i)
    o.u8(i < static_cast<int>(song.orders.size()) ? song.orders[i] : 255);
  const std::size_t pointers = o.size();
  o.zeros(2 * (song.samples.size() + song.patterns.size()));
  // Bit 0x20 marks the entry as holding a pan position; without it the player keeps its default.
  for (int c = 0; c < 32; ++c) o.u8(c < static_cast<int>(song.pan.size()) ? 0x20 | song.pan[c] : 0);
  std::vector<std::size_t> headers;
  for (std::size_t s = 0; s < song.samples.size(); ++s) {
    o.align(16);
    // Pointers count units of 16 bytes, which is why each part is aligned before its position is
    // taken.
    o.put16(pointers + 2 * s, static_cast<int>(o.size() / 16));
    headers.push_back(o.size());
    o.zeros(80);
  }
  for (std::size_t p = 0; p < song.patterns.size(); ++p) {
    o.align(16);
    o.put16(pointers + 2 * (song.samples.size() + p), static_cast<int>(o.size() / 16));
    const std::size_t start = o.size();
    o.u16(0);
    for (int row = 0; row < 64; ++row) {
      for (int c = 0; c < song.channels; ++c) {
        const TestCell& cell = song.patterns[p][static_cast<std::size_t>(row * song.channels + c)];
        // The channel takes the low five bits, and the higher bits tell which fields follow:
        // channel 1 with only a note gives 33.
        int what = c;
        if (cell.note != -1 || cell.instrument) what |= 32;
        if (cell.volume >= 0) what |= 64;
        if (cell.effect) what |= 128;
        // An empty cell must be skipped: on channel 0 its byte would be 0, which ends the row.
        if (what == c) continue;
        o.u8(what);
        if (what & 32) {
          // Octave in the high four bits, semitone in the low four, one octave below the cell's
          // count: 60 becomes 0x40 and 61 becomes 0x41. Notes must be 12 or higher. Both -1 and -2
          // give 255, no note.
          o.u8(cell.note == -3 ? 254
               : cell.note < 0 ? 255
                               : ((cell.note - 12) / 12) << 4 | (cell.note % 12));
          o.u8(cell.instrument);
        }
        if (what & 64) o.u8(cell.volume);
        if (what & 128) {
          o.u8(cell.effect);
          o.u8(cell.param);
        }
      }
      o.u8(0);
    }
    // The stored length includes its own two bytes.
    o.put16(start, static_cast<int>(o.size() - start));
  }
  for (std::size_t s = 0; s < song.samples.size(); ++s) {
    const TestSample& sample = song.samples[s];
    o.align(16);
    const std::size_t h = headers[s];
    const auto segment = static_cast<uint32_t>(o.size() / 16);
    o.bytes[h] = 1;
    // The data position, also in units of 16 bytes, has 24 bits with the high byte first: 0x12345
    // is stored as 1, then 0x2345.
    o.bytes[h + 0x0D] = static_cast<char>(segment >> 16);
    o.put16(h + 0x0E, static_cast<int>(segment & 0xFFFF));
    o.put32(h + 0x10, static_cast<uint32_t>(sample.frames.size()));
    o.put32(h + 0x14, static_cast<uint32_t>(sample.loopStart));
    o.put32(h + 0x18, static_cast<uint32_t>(sample.loopEnd));
    o.bytes[h + 0x1C] = static_cast<char>(sample.volume);
    o.bytes[h + 0x1F] = static_cast<char>((loops(sample) ? 1 : 0) | (sample.sixteenBit ? 4 : 0));
    o.put32(h + 0x20, static_cast<uint32_t>(sample.c5speed));
    o.bytes.replace(h + 0x4C, 4, "SCRS");
    // Unsigned frames have their zero in the middle of the range: silence is 32768 in 16 bits and
    // 128 in 8 bits.
    for (int16_t v : sample.frames) {
      if (sample.sixteenBit)
        o.u16(v + 32768);
      else
        o.u8((v >> 8) + 128);
    }
  }
  // A member of a local is not moved implicitly on return; without the move the whole file would
  // be copied.
  return std::move(o.bytes);
}

// Writes straight through, each instrument followed by its one sample. Samples are reached only
// through instruments: one that no instrument names is left out, one named twice is written twice.
std::string writeXm(const TestSong& song) {
  Out o;
  o.text("Extended Module: ", 17);
  o.text("wf test xm", 20);
  o.u8(0x1A);
  o.text("FastTracker v2.00", 20);
  o.u16(0x0104);
  // Header size counted from this field on: 4 bytes, eight 16-bit fields and 256 orders make 276.
  o.u32(276);
  o.u16(static_cast<int>(song.orders.size()));
  o.u16(0);
  o.u16(song.channels);
  o.u16(static_cast<int>(song.patterns.size()));
  o.u16(static_cast<int>(song.instruments.size()));
  o.u16(song.linear ? 1 : 0);
  o.u16(song.speed);
  o.u16(song.tempo);
  for (int i = 0; i < 256; ++i) o.u8(i < static_cast<int>(song.orders.size()) ? song.orders[i] : 0);
  for (const auto& pattern : song.patterns) {
    o.u32(9);
    o.u8(0);
    o.u16(song.rows);
    // Cells are stored unpacked, five bytes each, so the pattern must hold exactly rows × channels
    // cells.
    o.u16(static_cast<int>(pattern.size() * 5));
    for (const TestCell& cell : pattern) {
      // 0 is no note and 97 is key off, so notes are stored one higher and must stay below 96.
      // These values leave the top bit clear, which would mark a packed cell.
      o.u8(cell.note == -2 ? 97 : cell.note < 0 ? 0 : cell.note + 1);
      o.u8(cell.instrument);
      o.u8(cell.volume < 0 ? 0 : cell.volume);
      o.u8(cell.effect);
      o.u8(cell.param);
    }
  }
  for (const TestInstrument& in : song.instruments) {
    const TestSample& s = song.samples[in.sample - 1];
    o.u32(263);
    o.text("", 22);
    o.u8(0);
    o.u16(1);
    o.u32(40);
    // The map from notes to samples: all zeros, so each note plays the instrument's first and only
    // sample.
    o.zeros(96);
    // The format groups the fields by kind, both envelopes' points, then counts, then positions,
    // then flags, hence the separate loops. There is room for 12 points each, and the counts
    // written below must not exceed that.
    for (const TestEnvelope* e : {&in.volume, &in.pan}) {
      for (int i = 0; i < 12; ++i) {
        const bool there = i < static_cast<int>(e->points.size());
        o.u16(there ? e->points[i].first : 0);
        o.u16(there ? e->points[i].second : 0);
      }
    }
    o.u8(static_cast<int>(in.volume.points.size()));
    o.u8(static_cast<int>(in.pan.points.size()));
    for (const TestEnvelope* e : {&in.volume, &in.pan}) {
      o.u8(e->sustainStart);
      o.u8(e->loopStart);
      o.u8(e->loopEnd);
    }
    // Sustain is bit 1 and loop bit 2, the reverse of IT: an envelope with only sustain on gives 3
    // here and 5 there.
    for (const TestEnvelope* e : {&in.volume, &in.pan})
      o.u8(e->on | e->sustain << 1 | e->loop << 2);
    o.u8(s.vibratoType);
    o.u8(s.vibratoSweep);
    o.u8(s.vibratoDepth);
    o.u8(s.vibratoRate);
    o.u16(in.fadeout);
    o.zeros(22);
    const int width = s.sixteenBit ? 2 : 1;
    // Lengths are in bytes and the loop is given as start and length: 2000 frames of 16 bits give
    // 4000.
    o.u32(static_cast<uint32_t>(s.frames.size() * width));
    o.u32(static_cast<uint32_t>(s.loopStart * width));
    o.u32(static_cast<uint32_t>((s.loopEnd - s.loopStart) * width));
    o.u8(s.volume);
    o.u8(s.finetune);
    o.u8((loops(s) ? (s.pingPong ? 2 : 1) : 0) | (s.sixteenBit ? 16 : 0));
    o.u8(s.pan < 0 ? 128 : s.pan);
    o.u8(s.relativeNote);
    o.u8(0);
    o.text("", 22);
    // Frames are stored as differences from the one before, starting from 0. A difference too
    // large for the width wraps, and the reader's sum wraps back: 30000 to -30000 is stored as
    // 5536.
    int previous = 0;
    for (int16_t v : s.frames) {
      const int value = s.sixteenBit ? v : v >> 8;
      if (s.sixteenBit)
        o.u16(value - previous);
      else
        o.u8((value - previous) & 0xFF);
      previous = value;
    }
  }
  return std::move(o.bytes);
}

// Order of the parts: header, order list, offset table, instruments, sample headers, patterns,
// sample data. Without instruments the flag 4 stays clear, and cell numbers mean samples directly.
std::string writeIt(const TestSong& song) {
  Out o;
  const bool instruments = !song.instruments.empty();
  o.text("IMPM", 4);
  o.text("wf test it", 26);
  o.u16(0x1004);
  // One more than the song's orders, for the 255 that ends the list.
  const int orders = static_cast<int>(song.orders.size()) + 1;
  o.u16(orders);
  o.u16(static_cast<int>(song.instruments.size()));
  o.u16(static_cast<int>(song.samples.size()));
  o.u16(static_cast<int>(song.patterns.size()));
  o.u16(0x0214);
  o.u16(0x0214);
  o.u16(1 | (instruments ? 4 : 0) | (song.linear ? 8 : 0));
  o.u16(0);
  o.u8(song.globalVolume);
  o.u8(song.mixVolume);
  o.u8(song.speed);
  o.u8(song.tempo);
  o.u8(128);
  o.u8(0);
  o.u16(0);
  o.u32(0);
  o.u32(0);
  for (int c = 0; c < 64; ++c) {
    // A channel without a pan of its own gets the centre, 32; adding 128 turns an unused channel
    // off.
    o.u8(c < song.channels ? (c < static_cast<int>(song.pan.size()) ? song.pan[c] : 32) : 128 | 32);
  }
  for (int c = 0; c < 64; ++c) o.u8(64);
  for (int order : song.orders) o.u8(order);
  o.u8(255);
  // One table for instruments, samples and patterns in that order, so later indices add the counts
  // before them. The entries are plain byte positions, with no alignment needed.
  const std::size_t offsets = o.size();
  o.zeros(4 * (song.instruments.size() + song.samples.size() + song.patterns.size()));
  for (std::size_t i = 0; i < song.instruments.size(); ++i) {
    const TestInstrument& in = song.instruments[i];
    o.put32(offsets + 4 * i, static_cast<uint32_t>(o.size()));
    const std::size_t h = o.size();
    o.text("IMPI", 4);
    o.zeros(550);
    o.bytes[h + 0x11] = static_cast<char>(in.newNoteAction);
    o.bytes[h + 0x12] = static_cast<char>(in.duplicateCheck);
    o.bytes[h + 0x13] = static_cast<char>(in.duplicateAction);
    o.put16(h + 0x14, in.fadeout);
    o.bytes[h + 0x17] = 60;
    o.bytes[h + 0x18] = static_cast<char>(in.globalVolume);
    o.bytes[h + 0x19] = static_cast<char>(128 | 32);
    // Bit 128 switches the value on, so a cutoff of 0 is stored as 128 and differs from none.
    o.bytes[h + 0x3A] = static_cast<char>(in.cutoff < 0 ? 0 : 128 | in.cutoff);
    o.bytes[h + 0x3B] = static_cast<char>(in.resonance < 0 ? 0 : 128 | in.resonance);
    // Pairs of note and sample for each key: the key sounds as itself, on the one sample.
    for (int n = 0; n < 120; ++n) {
      o.bytes[h + 0x40 + 2 * n] = static_cast<char>(n);
      o.bytes[h + 0x41 + 2 * n] = static_cast<char>(in.sample);
    }
    std::size_t at = h + 0x130;
    // Each envelope takes 82 bytes: six of header, 25 points of three bytes and one spare. More
    // than 25 points would run into what follows. A point holds its value before its tick, unlike
    // XM.
    for (const TestEnvelope* e : {&in.volume, &in.pan, &in.pitch}) {
      o.bytes[at] = static_cast<char>(e->on | e->loop << 1 | e->sustain << 2 | e->filter << 7);
      o.bytes[at + 1] = static_cast<char>(e->points.size());
      o.bytes[at + 2] = static_cast<char>(e->loopStart);
      o.bytes[at + 3] = static_cast<char>(e->loopEnd);
      o.bytes[at + 4] = static_cast<char>(e->sustainStart);
      o.bytes[at + 5] = static_cast<char>(e->sustainEnd);
      for (std::size_t p = 0; p < e->points.size(); ++p) {
        o.bytes[at + 6 + 3 * p] = static_cast<char>(e->points[p].second);
        o.put16(at + 7 + 3 * p, e->points[p].first);
      }
      at += 82;
    }
  }
  std::vector<std::size_t> sampleHeaders;
  for (std::size_t s = 0; s < song.samples.size(); ++s) {
    const TestSample& sample = song.samples[s];
    o.put32(offsets + 4 * (song.instruments.size() + s), static_cast<uint32_t>(o.size()));
    sampleHeaders.push_back(o.size());
    const std::size_t h = o.size();
    o.text("IMPS", 4);
    o.zeros(76);
    o.bytes[h + 0x11] = 64;
    const bool sustain = sample.sustainEnd > sample.sustainStart;
    // Bit 1 says that frames are present. A 16-bit sample with a plain loop gives 1 + 2 + 16 = 19;
    // the ping-pong bit is set only along with a loop.
    o.bytes[h + 0x12] =
        static_cast<char>(1 | (sample.sixteenBit ? 2 : 0) | (loops(sample) ? 16 : 0) |
                          (sustain ? 32 : 0) | (loops(sample) && sample.pingPong ? 64 : 0));
    o.bytes[h + 0x13] = static_cast<char>(sample.volume);
    // Marks the frames as signed, so they are written below without the shift S3M needs.
    o.bytes[h + 0x2E] = 1;
    o.bytes[h + 0x2F] = static_cast<char>(sample.pan < 0 ? 32 : 128 | sample.pan);
    o.put32(h + 0x30, static_cast<uint32_t>(sample.frames.size()));
    o.put32(h + 0x34, static_cast<uint32_t>(sample.loopStart));
    o.put32(h + 0x38, static_cast<uint32_t>(sample.loopEnd));
    o.put32(h + 0x3C, static_cast<uint32_t>(sample.c5speed));
    o.put32(h + 0x40, static_cast<uint32_t>(sample.sustainStart));
    o.put32(h + 0x44, static_cast<uint32_t>(sample.sustainEnd));
    o.bytes[h + 0x4C] = static_cast<char>(sample.vibratoRate);
    o.bytes[h + 0x4D] = static_cast<char>(sample.vibratoDepth);
    o.bytes[h + 0x4E] = static_cast<char>(sample.vibratoSweep);
    o.bytes[h + 0x4F] = static_cast<char>(sample.vibratoType);
  }
  for (std::size_t p = 0; p < song.patterns.size(); ++p) {
    o.put32(offsets + 4 * (song.instruments.size() + song.samples.size() + p),
            static_cast<uint32_t>(o.size()));
    const std::size_t start = o.size();
    o.u16(0);
    o.u16(song.rows);
    o.u32(0);
    for (int row = 0; row < song.rows; ++row) {
      for (int c = 0; c < song.channels; ++c) {
        const TestCell& cell = song.patterns[p][static_cast<std::size_t>(row * song.channels + c)];
        const int mask = (cell.note != -1) | (cell.instrument ? 2 : 0) |
                         (cell.volume >= 0 ? 4 : 0) | (cell.effect ? 8 : 0);
        if (mask == 0) continue;
        // Channels count from 1, because a 0 byte ends the row. Bit 128 announces a mask byte; it
        // is sent for each cell written, so no cell relies on the channel's previous mask.
        o.u8((c + 1) | 128);
        o.u8(mask);
        if (mask & 1) o.u8(cell.note == -2 ? 255 : cell.note == -3 ? 254 : cell.note);
        if (mask & 2) o.u8(cell.instrument);
        if (mask & 4) o.u8(cell.volume);
        if (mask & 8) {
          o.u8(cell.effect);
          o.u8(cell.param);
        }
      }
      o.u8(0);
    }
    // Unlike S3M, the length leaves out the eight bytes of the pattern's header.
    o.put16(start, static_cast<int>(o.size() - start - 8));
  }
  for (std::size_t s = 0; s < song.samples.size(); ++s) {
    // Only now is the position of the frames known, so it is patched into the header written
    // earlier.
    o.put32(sampleHeaders[s] + 0x48, static_cast<uint32_t>(o.size()));
    for (int16_t v : song.samples[s].frames) {
      if (song.samples[s].sixteenBit)
        o.u16(v);
      else
        o.u8(v >> 8);
    }
  }
  return std::move(o.bytes);
}

}  // namespace wf::test
