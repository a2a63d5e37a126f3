/*
 * Lists the sample operations with their names, parameter labels, defaults and maxima. Small
 * constexpr helpers build the entries that share a shape, and the rest are written out in full.
 * Users index the table by opcode, so an entry's position is its meaning: commandText takes the
 * name and parameter count from it, and setSampleOperation the defaults.
 */
#include "samplegen/sample_operations.h"

namespace wf {

namespace {

// The order of the parameters is the one the oscillators read: frequency from p[1], amplitude from
// p[2], phase from p[3]. The places after them are filled with zeros.
constexpr SampleOperation oscillator(std::string_view name) {
  return {name, 3, {"частота", "амплитуда", "фаза"}, {440, 255, 0}, {1760, 255, 255}};
}
// The base frequency comes first, then the strengths of harmonics 1 to 6, so harmonic h is read
// from p[h + 1].
constexpr SampleOperation harmonicPack(std::string_view name) {
  return {name,
          7,
          {"частота", "a1", "a2", "a3", "a4", "a5", "a6"},
          {220, 128, 128, 128, 128, 128, 128},
          {1760, 255, 255, 255, 255, 255, 255}};
}
// The label, default and maximum fill only the first place of their arrays; the others hold empty
// labels and zeros.
constexpr SampleOperation oneParam(std::string_view name, std::string_view label, int def,
                                   int max) {
  return {name, 1, {label}, {def}, {max}};
}
// For operations without parameters: commandText then prints empty brackets, as in "Reverse()".
constexpr SampleOperation none(std::string_view name) {
  return {name, 0, {}, {}, {}};
}

}  // namespace

// Position is the opcode, counted from 0: "Noise" is the seventh entry and so opcode 6. Moving an
// entry would give stored commands another operation's name, defaults and limits.
const std::array<SampleOperation, kSampleOperationCount> kSampleOperations = {{
    oscillator("Sinus"),
    oscillator("AbsSinus"),
    oscillator("Square"),
    oscillator("Triangle"),
    oscillator("Saw"),
    oscillator("SoftSaw"),
    {"Noise", 2, {"частота", "амплитуда"}, {440, 255}, {1760, 255}},
    {"Mixer",
     7,
     {"стадия 1", "стадия 2", "амплитуда 1", "амплитуда 2", "оффсет 1", "оффсет 2",
      "режим смешивания"},
     {1, 1, 128, 128, 0, 0, 0},
     {255, 255, 255, 255, 8192, 8192, 255}},
    {"Morf", 2, {"стадия 1", "стадия 2"}, {1, 1}, {255, 255}},
    {"Env",
     4,
     {"амп1-оффсет", "амп1", "амп2-оффсет", "амп2"},
     {0, 255, 100, 0},
     {100, 255, 100, 255}},
    {"Flanger", 2, {"скорость", "глубина"}, {1, 1}, {255, 255}},
    {"Eq",
     6,
     {"f1", "f2", "f3", "f4", "f5", "f6"},
     {128, 128, 128, 128, 128, 128},
     {255, 255, 255, 255, 255, 255}},
    none("Reverse"),
    none("SinPack"),
    {"Pluck", 3, {"f1", "f2", "ширина полосы"}, {23, 32, 10}, {100, 100, 50}},
    oneParam("VRoll", "смещение", 0, 255),
    {"Reverb", 3, {"задержка", "ст.амп", "атака эха"}, {1, 22, 22}, {10000, 255, 255}},
    {"SinPackSlide", 2, {"скорость", "опорная ч-та"}, {1, 440}, {255, 1760}},
    none("BaseDrum"),
    oneParam("Resample", "частота,Гц*100", 1, 2550),
    none("Invert"),
    oneParam("Compress", "сила", 128, 255),
    oneParam("Compress2", "сила", 128, 255),
    harmonicPack("SinPack2"),
    harmonicPack("SSawPack"),
    {"Vibrato", 2, {"скорость", "глубина"}, {1, 1}, {255, 255}},
    oneParam("Shift", "смещение, в%", 1, 100),
    oneParam("Roll", "смещение, в%", 1, 100),
    oneParam("SetSize", "десятых долей сек.", 1, 100),
    oneParam("vox_LS_Filter", "filter factor", 1, 255),
    oneParam("vox_HS_Filter", "filter factor", 1, 255),
    {"vox_Resonator",
     4,
     {"сотни герц", "герц", "resonance", "decay"},
     {1, 1, 1, 1},
     {221, 100, 255, 255}},
    {"vox_Slew_Compressor", 2, {"factor", "limitation"}, {1, 1}, {255, 255}},
    {"vox_Distorter", 3, {"d.f. center", "d.f.high", "center pt pos"}, {1, 1, 1}, {255, 255, 255}},
    {"vox_FM_Operator",
     5,
     {"op.freq сотни гц", "op.freq гц", "amp", "mod.freq сотни гц", "mod.freq гц"},
     {1, 1, 1, 1, 1},
     {221, 100, 255, 221, 100}},
    {"vox_HP_Filter", 2, {"сотни герц", "герц"}, {1, 1}, {221, 100}},
    // "сutoff" begins with a Cyrillic "с", as the program has always shown it.
    {"vox_LP_Filter", 2, {"сutoff", "resonance"}, {127, 127}, {256, 256}},
    none("vox_Normalise"),
    oneParam("vox_EasyLoop", "smooth", 127, 255),
    {"vox_LP_Filter2",
     7,
     {"сutoff", "resonance", "cutoffSpd", "cutoffAmp", "resoSpd", "resoAmp", "Phaze"},
     {127, 127, 127, 127, 127, 127, 127},
     {256, 256, 256, 256, 256, 256, 256}},
}};

}  // namespace wf
