/*
 * Defines the opcodes and, for each, the name, labels, defaults and maxima that the rest of the
 * generator looks up. The table is built at compile time, and an assertion compares each entry's
 * id with its index, so enum and table cannot drift apart. A second table is then derived from it
 * with the maxima alone. Running a command needs only that one, while the texts and the editing of
 * commands use the full table.
 */
#pragma once
// The sample generator's operation table: forty operations with their parameter labels (UTF-8;
// several are Cyrillic, the program's own words), defaults and maxima. The opcode is what sample
// files store.

#include <array>
#include <string_view>

#include "base/registry.h"
#include "samplegen/sample_command.h"

namespace wf {

// The bound that opcodes are tested against before they index a table. A new operation needs this
// number raised, an enumerator and a table entry at the same index; a forgotten last entry would
// be zero-filled, with an id of 0 that does not match its place.
inline constexpr int kSampleOperationCount = 40;

// Every operation by name; the table below is checked against these numbers when compiling.
enum SampleOpcode : int {
  // The numbers are written out because stored commands refer to them: an existing one must not
  // change, and a new operation goes at the end.
  kSinus = 0,
  kAbsSinus = 1,
  kSquare = 2,
  kTriangle = 3,
  kSaw = 4,
  kSoftSaw = 5,
  kNoise = 6,
  kSampleMixer = 7,
  kMorf = 8,
  kEnv = 9,
  kFlanger = 10,
  kEq = 11,
  kReverse = 12,
  kSinPack = 13,
  kPluck = 14,
  kVRoll = 15,
  kReverb = 16,
  kSinPackSlide = 17,
  kBaseDrum = 18,
  kResample = 19,
  kSampleInvert = 20,
  kCompress = 21,
  kCompress2 = 22,
  kSinPack2 = 23,
  kSSawPack = 24,
  kVibrato = 25,
  kShift = 26,
  kSampleRoll = 27,
  kSetSize = 28,
  kLsFilter = 29,
  kHsFilter = 30,
  kResonator = 31,
  kSlewCompressor = 32,
  kDistorter = 33,
  kFmOperator = 34,
  kHpFilter = 35,
  kLpFilter = 36,
  kNormalise = 37,
  kEasyLoop = 38,
  // It stands apart from kLpFilter, since the numbers follow the table and not the families.
  kLpFilter2 = 39,
};

// One row of the table. The three arrays run in parallel: place j describes
// SampleCommand::params[j], which an operation reads as p[j + 1].
struct SampleOperation {
  int id;  // the SampleOpcode this entry stands for, which is its index
  std::string_view name;
  // How many of the places are in use, and so how many commandText prints. Places from here on
  // hold 0 in defaults and maxima.
  int paramCount;
  std::array<std::string_view, kSampleParams> labels;
  std::array<int, kSampleParams> defaults;
  // Inclusive upper limits, the lower one being 0 throughout. A run clamps to them, so 3000 stored
  // for Resample acts as 2550.
  std::array<int, kSampleParams> maxima;
};

namespace detail {

// Frequency, amplitude and phase, in the order sine and table read them from p[1] to p[3].
constexpr SampleOperation oscillator(int id, std::string_view name) {
  return {id, name, 3, {"частота", "амплитуда", "фаза"}, {440, 255, 0}, {1760, 255, 255}};
}
// A base frequency and six harmonic strengths, which take up all seven parameter places.
constexpr SampleOperation harmonicPack(int id, std::string_view name) {
  return {id,
          name,
          7,
          {"частота", "a1", "a2", "a3", "a4", "a5", "a6"},
          {220, 128, 128, 128, 128, 128, 128},
          {1760, 255, 255, 255, 255, 255, 255}};
}
constexpr SampleOperation oneParam(int id, std::string_view name, std::string_view label, int def,
                                   int max) {
  return {id, name, 1, {label}, {def}, {max}};
}
// All maxima are 0, so whatever numbers a file holds for such a command, the operation receives
// zeros.
constexpr SampleOperation none(int id, std::string_view name) {
  return {id, name, 0, {}, {}, {}};
}

}  // namespace detail

// The maxima also bound what the operations compute. A pair of hundreds and units limited to 221
// and 100 gives at most 100 * 221 + 100 = 22,200. The low-pass filters halve their 256 to 128,
// where the cut-off factor reaches 0.5 to the power 0, which is 1.
inline constexpr std::array<SampleOperation, kSampleOperationCount> kSampleOperations = {{
    detail::oscillator(kSinus, "Sinus"),
    detail::oscillator(kAbsSinus, "AbsSinus"),
    detail::oscillator(kSquare, "Square"),
    detail::oscillator(kTriangle, "Triangle"),
    detail::oscillator(kSaw, "Saw"),
    detail::oscillator(kSoftSaw, "SoftSaw"),
    {kNoise, "Noise", 2, {"частота", "амплитуда"}, {440, 255}, {1760, 255}},
    {kSampleMixer,
     "Mixer",
     7,
     {"стадия 1", "стадия 2", "амплитуда 1", "амплитуда 2", "оффсет 1", "оффсет 2",
      "режим смешивания"},
     {1, 1, 128, 128, 0, 0, 0},
     {255, 255, 255, 255, 8192, 8192, 255}},
    {kMorf, "Morf", 2, {"стадия 1", "стадия 2"}, {1, 1}, {255, 255}},
    {kEnv,
     "Env",
     4,
     {"амп1-оффсет", "амп1", "амп2-оффсет", "амп2"},
     {0, 255, 100, 0},
     {100, 255, 100, 255}},
    {kFlanger, "Flanger", 2, {"скорость", "глубина"}, {1, 1}, {255, 255}},
    {kEq,
     "Eq",
     6,
     {"f1", "f2", "f3", "f4", "f5", "f6"},
     {128, 128, 128, 128, 128, 128},
     {255, 255, 255, 255, 255, 255}},
    detail::none(kReverse, "Reverse"),
    detail::none(kSinPack, "SinPack"),
    {kPluck, "Pluck", 3, {"f1", "f2", "ширина полосы"}, {23, 32, 10}, {100, 100, 50}},
    detail::oneParam(kVRoll, "VRoll", "смещение", 0, 255),
    {kReverb, "Reverb", 3, {"задержка", "ст.амп", "атака эха"}, {1, 22, 22}, {10000, 255, 255}},
    {kSinPackSlide, "SinPackSlide", 2, {"скорость", "опорная ч-та"}, {1, 440}, {255, 1760}},
    detail::none(kBaseDrum, "BaseDrum"),
    detail::oneParam(kResample, "Resample", "частота,Гц*100", 1, 2550),
    detail::none(kSampleInvert, "Invert"),
    detail::oneParam(kCompress, "Compress", "сила", 128, 255),
    detail::oneParam(kCompress2, "Compress2", "сила", 128, 255),
    detail::harmonicPack(kSinPack2, "SinPack2"),
    detail::harmonicPack(kSSawPack, "SSawPack"),
    {kVibrato, "Vibrato", 2, {"скорость", "глубина"}, {1, 1}, {255, 255}},
    detail::oneParam(kShift, "Shift", "смещение, в%", 1, 100),
    detail::oneParam(kSampleRoll, "Roll", "смещение, в%", 1, 100),
    detail::oneParam(kSetSize, "SetSize", "десятых долей сек.", 1, 100),
    detail::oneParam(kLsFilter, "vox_LS_Filter", "filter factor", 1, 255),
    detail::oneParam(kHsFilter, "vox_HS_Filter", "filter factor", 1, 255),
    {kResonator,
     "vox_Resonator",
     4,
     {"сотни герц", "герц", "resonance", "decay"},
     {1, 1, 1, 1},
     {221, 100, 255, 255}},
    {kSlewCompressor, "vox_Slew_Compressor", 2, {"factor", "limitation"}, {1, 1}, {255, 255}},
    {kDistorter,
     "vox_Distorter",
     3,
     {"d.f. center", "d.f.high", "center pt pos"},
     {1, 1, 1},
     {255, 255, 255}},
    {kFmOperator,
     "vox_FM_Operator",
     5,
     {"op.freq сотни гц", "op.freq гц", "amp", "mod.freq сотни гц", "mod.freq гц"},
     {1, 1, 1, 1, 1},
     {221, 100, 255, 221, 100}},
    {kHpFilter, "vox_HP_Filter", 2, {"сотни герц", "герц"}, {1, 1}, {221, 100}},
    // "сutoff" begins with a Cyrillic "с", as the program has always shown it.
    {kLpFilter, "vox_LP_Filter", 2, {"сutoff", "resonance"}, {127, 127}, {256, 256}},
    detail::none(kNormalise, "vox_Normalise"),
    detail::oneParam(kEasyLoop, "vox_EasyLoop", "smooth", 127, 255),
    {kLpFilter2,
     "vox_LP_Filter2",
     7,
     {"сutoff", "resonance", "cutoffSpd", "cutoffAmp", "resoSpd", "resoAmp", "Phaze"},
     {127, 127, 127, 127, 127, 127, 127},
     {256, 256, 256, 256, 256, 256, 256}},
}};

// Two rows exchanged by mistake, such as Compress and Compress2, stop the build here instead of
// running under each other's limits.
static_assert(entriesStandAtTheirIds(kSampleOperations, &SampleOperation::id),
              "every sample operation stands at its opcode's index");

// The parameters' maxima alone, by opcode: what running a command needs of the table, without
// the names and labels an intro that makes sounds would otherwise carry.
inline constexpr std::array<std::array<int, kSampleParams>, kSampleOperationCount>
    kSampleParamMaxima = [] {
      std::array<std::array<int, kSampleParams>, kSampleOperationCount> maxima{};
      // Whole rows are copied, unused places included: the row of kNoise is 1760, 255 and five
      // zeros. The clamp in runSampleStage relies on those zeros.
      for (int op = 0; op < kSampleOperationCount; ++op) maxima[op] = kSampleOperations[op].maxima;
      return maxima;
    }();

}  // namespace wf
