#pragma once
// The operation table. An operation's index is what commands store, what the C header exports and
// what the intro's player switches on, so the order of this table is part of every format.

#include <array>
#include <string_view>

namespace wf {

inline constexpr int kMaxOperationParams = 7;
// Entries 0 to 60 are run and edited; entry 61 "end" only terminates a texture script.
inline constexpr int kExecutableOperationCount = 61;
inline constexpr int kOperationTableSize = 62;

struct TextureOperation {
  std::string_view name;
  int paramCount;
  std::array<std::string_view, kMaxOperationParams> labels;
  std::array<int, kMaxOperationParams> defaults;
};

// Operation numbers that the executor and the script format refer to by name.
enum OperationId : int {
  kOpCells = 1,
  kOpPlasm = 2,
  kOpChessField = 3,
  kOpMandelbrot = 4,
  kOpJulia = 5,
  kOpList = 6,
  kOpClouds = 7,
  kOpLGradient = 8,
  kOpRenderScene = 9,
  kOpBox = 11,
  kOpCircle = 12,
  kOpAddParticle = 13,
  kOpAddSprite = 14,
  kOpDrwTxt = 15,
  kOpSolidFill = 17,
  kOpAddNoise = 18,
  kOpAddStars = 19,
  kOpSinDistort = 20,
  kOpTwirl = 21,
  kOpLenz = 22,
  kOpBlur = 23,
  kOpMotionBlur = 24,
  kOpRadialBlur = 25,
  kOpSharpen = 26,
  kOpPShift = 27,
  kOpRadialPShift = 28,
  kOpMap2dPShift = 29,
  kOpMap2dPShift2 = 30,
  kOpMedian = 31,
  kOpDilate = 32,
  kOpErode = 33,
  kOpEdge = 34,
  kOpEmboss = 35,
  kOpRotorZoom = 36,
  kOpRoll = 37,
  kOpTiling = 38,
  kOpMozaic = 39,
  kOpMixer = 40,
  kOpCrossFade = 41,
  kOpClear = 42,
  kOpClearRGB = 43,
  kOpCopyBlueToAlfa = 44,
  kOpInvertAlfa = 45,
  kOpClearAlfa = 46,
  kOpInvert = 48,
  kOpScaleColor = 49,
  kOpAdjustColor = 50,
  kOpSinColor = 51,
  kOpSetTxBase = 52,
  kOpSetTxAmp = 53,
  kOpSetTxSpd = 54,
  kOpSetTxFz = 55,
  kOpSinAnimP = 56,
  kOpAbsSinAnimP = 57,
  kOpCycleAnimP = 58,
  kOpLoadTGA = 59,
  kOpEmpty = 60,
  kOpEnd = 61,
};

// The factory table, exactly as shipped.
extern const std::array<TextureOperation, kOperationTableSize> kFactoryOperations;

// Group headers ("::Generators", ...) structure the editor's list and are never run.
bool isGroupHeader(int operation);
bool isAnimationOperation(int operation);
// Index of the operation with exactly this name, or -1.
int findOperation(std::string_view name);

// The editable copy: slider moves make a value the operation's new default; "defP" copies an
// entry back from the factory table.
class OperationDefaults {
 public:
  OperationDefaults();
  const std::array<int, kMaxOperationParams>& defaults(int operation) const {
    return live_[operation];
  }
  void setDefault(int operation, int param, int value) { live_[operation][param] = value; }
  void restoreFactory(int operation) { live_[operation] = kFactoryOperations[operation].defaults; }

 private:
  std::array<std::array<int, kMaxOperationParams>, kOperationTableSize> live_;
};

}  // namespace wf
