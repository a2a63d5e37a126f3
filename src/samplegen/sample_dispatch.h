#pragma once
// The function of each sample operation, by opcode. The editor and the tools link every operation
// through kSampleOperationFunctions; an intro that rebuilds its song's sounds links a table of its
// own in its place, made by sampleOperationTable from the operations those sounds use, so the
// code of the others is left out.

#include <array>
#include <utility>

#include "samplegen/sample_families.h"

namespace wf {

using SampleOperationFunctions = std::array<SampleOperationFunction, kSampleOperationCount>;

// An opcode without a function writes nothing.
extern const SampleOperationFunctions kSampleOperationFunctions;

constexpr SampleOperationFunction sampleOperationFunction(int opcode) {
  switch (opcode) {
    case kSinus:
      return runSinus;
    case kAbsSinus:
      return runAbsSinus;
    case kSquare:
      return runSquare;
    case kTriangle:
      return runTriangle;
    case kSaw:
      return runSaw;
    case kSoftSaw:
      return runSoftSaw;
    case kNoise:
      return runNoise;
    case kSampleMixer:
      return runSampleMixer;
    case kMorf:
      return runMorf;
    case kEnv:
      return runEnv;
    case kFlanger:
      return runFlanger;
    case kEq:
      return runEq;
    case kReverse:
      return runReverse;
    case kSinPack:
      return runSinPack;
    case kPluck:
      return runPluck;
    case kVRoll:
      return runVRoll;
    case kReverb:
      return runReverb;
    case kSinPackSlide:
      return runSinPackSlide;
    case kBaseDrum:
      return runBaseDrum;
    case kResample:
      return runResample;
    case kSampleInvert:
      return runSampleInvert;
    case kCompress:
      return runCompress;
    case kCompress2:
      return runCompress2;
    case kSinPack2:
      return runSinPack2;
    case kSSawPack:
      return runSSawPack;
    case kVibrato:
      return runVibrato;
    case kShift:
      return runShift;
    case kSampleRoll:
      return runSampleRoll;
    case kSetSize:
      return runSetSize;
    case kLsFilter:
      return runLsFilter;
    case kHsFilter:
      return runHsFilter;
    case kResonator:
      return runResonator;
    case kSlewCompressor:
      return runSlewCompressor;
    case kDistorter:
      return runDistorter;
    case kFmOperator:
      return runFmOperator;
    case kHpFilter:
      return runHpFilter;
    case kLpFilter:
      return runLpFilter;
    case kNormalise:
      return runNormalise;
    case kEasyLoop:
      return runEasyLoop;
    case kLpFilter2:
      return runLpFilter2;
    default:
      return nullptr;
  }
}

// The table with the functions of these operations and no others.
template <int... Opcodes>
constexpr SampleOperationFunctions sampleOperationTable() {
  SampleOperationFunctions table{};
  ((table[Opcodes] = sampleOperationFunction(Opcodes)), ...);
  return table;
}

template <int... Opcodes>
constexpr SampleOperationFunctions sampleOperationTable(std::integer_sequence<int, Opcodes...>) {
  return sampleOperationTable<Opcodes...>();
}

}  // namespace wf
