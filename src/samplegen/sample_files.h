#pragma once
// The sample files (pack ".wsp", single sample ".wsm", WAV, text log ".slog") and the command-list
// edits and waveform view the Sample generator window shows.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "base/diagnostic.h"
#include "samplegen/sample_store.h"

namespace wf {

inline constexpr std::size_t kSamplePackBytes = 2'884'608;
inline constexpr std::size_t kSingleSampleBytes = 11'272;

std::string writeSamplePack(const SampleGenerator& gen);
std::string writeSingleSample(const SampleGenerator& gen);
// Readers take what the bytes hold; a short or damaged file is reported, and counts and the stage
// index are brought into their ranges.
Diagnostics readSamplePack(SampleGenerator& gen, std::string_view bytes);
Diagnostics readSingleSample(SampleGenerator& gen, std::string_view bytes);

// A PCM WAV of `count` frames of 16-bit samples at 44,100 Hz (channels interleaved), with the
// 18-byte format chunk.
std::string writeWav(const int16_t* frames, int count, int channels = 1);

// "Sinus(440,255,0)": the operation and its parameters; the log has one such line per command.
std::string commandText(const SampleCommand& c);
// "00:Sinus(440,255,0)": the list line of command i of the current sample.
std::string commandListText(const SampleGenerator& gen, int i);
std::string writeSampleLog(const SampleGenerator& gen);

// The window's command edits on the current sample. Each returns false when nothing changed.
bool addSampleCommand(SampleGenerator& gen);
bool deleteSampleCommand(SampleGenerator& gen, int listPosition);
bool moveSampleCommandUp(SampleGenerator& gen, int listPosition);
bool moveSampleCommandDown(SampleGenerator& gen, int listPosition);

// The waveform view of stage `stage`: width x 2 * halfHeight pixels, 0xAARRGGBB words, row 0 at
// the bottom; blue (first byte 255, the others 0) columns up for positive values, down for
// negative, on zero pixels.
std::vector<uint32_t> drawWaveform(const SampleGenerator& gen, int stage, int width, int halfHeight,
                                   int scroll, int zoom);

}  // namespace wf
