#pragma once
// The sample generator's operation table: forty operations with their parameter labels (UTF-8;
// several are Cyrillic, the program's own words), defaults and maxima. The opcode is what sample
// files store.

#include <array>
#include <string_view>

namespace wf {

inline constexpr int kSampleOperationCount = 40;
inline constexpr int kSampleParams = 7;

struct SampleOperation {
  std::string_view name;
  int paramCount;
  std::array<std::string_view, kSampleParams> labels;
  std::array<int, kSampleParams> defaults;
  std::array<int, kSampleParams> maxima;
};

extern const std::array<SampleOperation, kSampleOperationCount> kSampleOperations;

enum SampleOpcode : int {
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
  kLpFilter2 = 39,
};

}  // namespace wf
