/*
 * Converts samples to and from their byte formats, edits the command list and draws a stage as
 * pixels. A pack and a single sample share one record layout, written by putRecords and read back
 * by getRecords, with the stage index and command counts after the records. Readers go on after
 * reporting a short file, and whatever the bytes do not reach keeps its old value. The list edits
 * count positions from the last command backwards, while the records are stored in running order.
 */
#include "samplegen/sample_files.h"

#include <algorithm>
#include <cstring>

namespace wf {

namespace {

// The in-memory size doubles as the size on file, so SampleCommand must hold exactly the fields
// putRecords writes, without padding: 4 bytes of opcode, 28 of parameters and 12 reserved make 44.
constexpr std::size_t kRecordBytes = sizeof(SampleCommand);
// 256 records of 44 bytes are 11,264 bytes, whatever the number of commands in use.
constexpr std::size_t kBlockBytes = kSampleRecords * kRecordBytes;

// Little-endian on every machine: 440 becomes B8 01 00 00. The shift works on the unsigned value,
// so negative numbers keep their two's complement bits.
void putInt32(std::string& out, int32_t v) {
  for (int b = 0; b < 4; ++b)
    out += static_cast<char>((static_cast<uint32_t>(v) >> (8 * b)) & 0xFF);
}
void putInt16(std::string& out, int v) {
  out += static_cast<char>(v & 0xFF);
  out += static_cast<char>((v >> 8) & 0xFF);
}
// The caller must have checked that four bytes remain from `at`. Going through uint8_t keeps a
// byte above 127 from spreading its sign over the higher bits.
int32_t getInt32(std::string_view bytes, std::size_t at) {
  uint32_t v = 0;
  for (int b = 0; b < 4; ++b)
    v |= static_cast<uint32_t>(static_cast<uint8_t>(bytes[at + b])) << (8 * b);
  return static_cast<int32_t>(v);
}

void putRecords(std::string& out, const std::array<SampleCommand, kSampleRecords>& records) {
  for (const SampleCommand& c : records) {
    putInt32(out, c.opcode);
    for (int32_t p : c.params) putInt32(out, p);
    for (int32_t r : c.reserved) putInt32(out, r);
  }
}

// Reads as many whole records as the bytes hold from `at`; true when all 256 were there.
bool getRecords(std::string_view bytes, std::size_t at,
                std::array<SampleCommand, kSampleRecords>& records) {
  for (int i = 0; i < kSampleRecords; ++i) {
    const std::size_t start = at + i * kRecordBytes;
    // A record cut off by the end is not touched, while those before it have already been
    // replaced.
    if (start + kRecordBytes > bytes.size()) return false;
    SampleCommand& c = records[i];
    c.opcode = getInt32(bytes, start);
    for (int j = 0; j < kSampleParams; ++j) c.params[j] = getInt32(bytes, start + 4 + 4 * j);
    for (int j = 0; j < 3; ++j) c.reserved[j] = getInt32(bytes, start + 32 + 4 * j);
  }
  return true;
}

// Keeps a damaged count from carrying loops past the records: 300 becomes 255 and -3 becomes 0,
// each with a report.
int32_t checkedCount(int32_t count, Diagnostics& d) {
  if (count >= 0 && count <= kMaxSampleCommands) return count;
  d.push_back({Diagnostic::Severity::kProblem, 0,
               "command count " + std::to_string(count) + " is outside 0 to 255; clamped"});
  return std::clamp(count, 0, kMaxSampleCommands);
}

void shortFile(Diagnostics& d, std::size_t size, std::size_t expected) {
  d.push_back({Diagnostic::Severity::kProblem, 0,
               "file too short: " + std::to_string(size) + " of " + std::to_string(expected) +
                   " bytes; what it holds was read"});
}

}  // namespace

// Layout: 256 blocks of records, the stage index, then one count per slot. With 255 slots that is
// 2,883,584 + 4 + 1,020 = 2,884,608 bytes, which must stay equal to kSamplePackBytes.
std::string writeSamplePack(const SampleGenerator& gen) {
  std::string out;
  out.reserve(kSamplePackBytes);
  for (std::size_t b = 0; b < gen.slots.size(); ++b) putRecords(out, gen.slots[b].commands);
  out.append(kBlockBytes, '\0');  // the 256th block: written, ignored when read
  putInt32(out, gen.currentStage);
  for (std::size_t b = 0; b < gen.slots.size(); ++b) putInt32(out, gen.slots[b].count);
  return out;
}

std::string writeSingleSample(const SampleGenerator& gen) {
  std::string out;
  putRecords(out, gen.current().commands);
  putInt32(out, gen.currentStage);
  putInt32(out, gen.current().count);
  return out;
}

// Replaces commands, counts and the stage index in place. Slot lengths are not part of the format
// and keep their values.
Diagnostics readSamplePack(SampleGenerator& gen, std::string_view bytes) {
  Diagnostics d;
  if (bytes.size() < kSamplePackBytes) shortFile(d, bytes.size(), kSamplePackBytes);
  for (int b = 0; b < kSampleSlots; ++b) {
    if (!getRecords(bytes, b * kBlockBytes, gen.slots[b].commands)) break;
  }
  // The tail starts after 256 blocks, although only the slots' own blocks are read.
  const std::size_t tail = 256 * kBlockBytes;
  // -1 is allowed and means that no command is current: runSampleStage then does nothing, and
  // addSampleCommand inserts at the front.
  if (bytes.size() >= tail + 4)
    gen.currentStage = std::clamp(getInt32(bytes, tail), -1, kMaxSampleCommands - 1);
  for (int s = 0; s < kSampleSlots; ++s) {
    const std::size_t at = tail + 4 + 4 * s;
    if (at + 4 > bytes.size()) break;
    gen.slots[s].count = checkedCount(getInt32(bytes, at), d);
  }
  return d;
}

Diagnostics readSingleSample(SampleGenerator& gen, std::string_view bytes) {
  Diagnostics d;
  if (bytes.size() < kSingleSampleBytes) shortFile(d, bytes.size(), kSingleSampleBytes);
  // The result can be ignored, since a file too short for all records has already been reported.
  getRecords(bytes, 0, gen.current().commands);
  if (bytes.size() >= kBlockBytes + 4) {
    gen.currentStage = std::clamp(getInt32(bytes, kBlockBytes), -1, kMaxSampleCommands - 1);
  }
  if (bytes.size() >= kBlockBytes + 8)
    gen.current().count = checkedCount(getInt32(bytes, kBlockBytes + 4), d);
  return d;
}

std::string writeWav(const int16_t* frames, int count, int channels) {
  const int values = count * channels;
  std::string out = "RIFF";
  // The RIFF size leaves out its own 8-byte header: 4 for "WAVE", 26 for the format chunk and 8
  // for the data header make 38. For 1000 mono frames it is 2038, in a file of 2046 bytes.
  putInt32(out, 2 * values + 38);
  out += "WAVEfmt ";
  putInt32(out, 18);
  putInt16(out, 1);  // PCM
  putInt16(out, channels);
  putInt32(out, 44100);                 // frames per second
  putInt32(out, 44100 * 2 * channels);  // bytes per second
  putInt16(out, 2 * channels);          // block alignment
  putInt16(out, 16);                    // bits per sample
  putInt16(out, 0);                     // extra format bytes
  out += "data";
  putInt32(out, 2 * values);
  for (int n = 0; n < values; ++n) putInt16(out, frames[n]);
  return out;
}

// Shows the stored parameters, not the clamped ones a run uses. An opcode outside the table gives
// text such as "?(99)" instead of an index past its end.
std::string commandText(const SampleCommand& c) {
  if (c.opcode < 0 || c.opcode >= kSampleOperationCount)
    return "?(" + std::to_string(c.opcode) + ")";
  const SampleOperation& op = kSampleOperations[c.opcode];
  std::string text = std::string(op.name) + "(";
  for (int j = 0; j < op.paramCount; ++j) {
    if (j > 0) text += ',';
    text += std::to_string(c.params[j]);
  }
  return text + ")";
}

std::string commandListText(const SampleGenerator& gen, int i) {
  std::string number = std::to_string(i);
  if (i < 10) number = "0" + number;
  return number + ":" + commandText(gen.current().commands[i]);
}

std::string writeSampleLog(const SampleGenerator& gen) {
  std::string out;
  const SampleSlot& slot = gen.current();
  for (int i = 0; i < slot.count; ++i) out += commandText(slot.commands[i]) + ";\n";
  return out;
}

bool addSampleCommand(SampleGenerator& gen) {
  SampleSlot& slot = gen.current();
  // With at most 255 commands, record 255 never belongs to the list and stays free for
  // swapCommands.
  if (slot.count >= kMaxSampleCommands) return false;
  // The new command goes right after the current one; a stage index past the list is brought back
  // to its end.
  const int at = std::clamp(gen.currentStage + 1, 0, slot.count);
  // Going from the end down, each record is copied before it is overwritten.
  for (int i = slot.count; i > at; --i) slot.commands[i] = slot.commands[i - 1];
  slot.commands[at] = SampleCommand{};
  ++slot.count;
  gen.currentStage = at;
  return true;
}

bool deleteSampleCommand(SampleGenerator& gen, int listPosition) {
  SampleSlot& slot = gen.current();
  // List position 0 is the last command: with 5 commands, position 1 is record 3.
  const int d = slot.count - listPosition - 1;
  if (d < 0 || d >= slot.count) return false;
  for (int i = d; i + 1 < slot.count; ++i) slot.commands[i] = slot.commands[i + 1];
  --slot.count;
  return true;
}

namespace {
// Exchanges commands a and b through scratch record 255, as the window does.
void swapCommands(SampleSlot& slot, int a, int b) {
  // Record 255 keeps the copy afterwards, and the file writers store it along with the other
  // records.
  slot.commands[kSampleRecords - 1] = slot.commands[a];
  slot.commands[a] = slot.commands[b];
  slot.commands[b] = slot.commands[kSampleRecords - 1];
}
}  // namespace

// Up in the list is later in running order. With 5 commands, q = 2 exchanges records 2 and 3 and
// makes 3 current, so the current index follows the moved command. Position 0 is already at the
// top.
bool moveSampleCommandUp(SampleGenerator& gen, int q) {
  SampleSlot& slot = gen.current();
  if (q <= 0 || q >= slot.count) return false;
  swapCommands(slot, slot.count - q, slot.count - q - 1);
  gen.currentStage = slot.count - q;
  return true;
}

// The mirror of moving up: with 5 commands, q = 2 exchanges records 2 and 1 and makes 1 current.
// The first command, at the bottom of the list, cannot go further.
bool moveSampleCommandDown(SampleGenerator& gen, int q) {
  SampleSlot& slot = gen.current();
  if (q < 0 || q >= slot.count || slot.count - q - 1 <= 0) return false;
  swapCommands(slot, slot.count - q - 1, slot.count - q - 2);
  gen.currentStage = slot.count - q - 2;
  return true;
}

std::vector<uint32_t> drawWaveform(const SampleGenerator& gen, int stage, int width, int halfHeight,
                                   int scroll, int zoom) {
  std::vector<uint32_t> pixels(static_cast<std::size_t>(width) * 2 * halfHeight, 0u);
  const int16_t* frames = gen.stage(stage);
  const int length = gen.current().length;
  auto set = [&](int column, int row) {
    if (row >= 0 && row < 2 * halfHeight)
      pixels[static_cast<std::size_t>(row) * width + column] = 0x000000FFu;
  };
  for (int i = 0; i < width; ++i) {
    // zoom is in 256ths of a step per column: with scroll 10 and zoom 512, column 3 gives j = 16
    // and so shows frame 32.
    const long j = scroll + static_cast<long>(i) * zoom / 256;
    if (j > length) continue;
    // Element 2j of the stage span; frames at or past the length read silence.
    const long frame = 2 * j;
    const int v = frame < length ? frames[frame] : 0;
    // With halfHeight 64, a value of 16384 gives h = 32.
    const int h = static_cast<int>(static_cast<long>(halfHeight) * v / 32768);
    if (h > 0) {
      // Both directions start at the middle row but end differently: h = 32 fills rows 64 to 94, h
      // = -32 rows 64 down to 33. So h = 1 draws nothing and h = -1 one pixel.
      for (int row = halfHeight; row <= halfHeight + h - 2; ++row) set(i, row);
    } else if (h < 0) {
      for (int row = halfHeight; row >= halfHeight + h + 1; --row) set(i, row);
    }
  }
  return pixels;
}

}  // namespace wf
