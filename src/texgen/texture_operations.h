#pragma once
// The operation table. An operation's index is what commands store, what the C header exports and
// what the intro's player switches on, so the order of this table is part of every format.

#include <array>
#include <bitset>
#include <cstdint>
#include <string_view>

#include "base/registry.h"

namespace wf {

inline constexpr int kMaxOperationParams = 7;
// Entries 0 to 60 are run and edited; entry 61 "end" only terminates a texture script.
inline constexpr int kExecutableOperationCount = 61;
inline constexpr int kOperationTableSize = 62;

struct TextureOperation {
  int id;  // the OperationId this entry stands for, which is its index
  std::string_view name;
  int paramCount;
  std::array<std::string_view, kMaxOperationParams> labels;
  std::array<int, kMaxOperationParams> defaults;
};

// Every operation by name; the table below is checked against these numbers when compiling.
enum OperationId : int {
  kOpGroupGenerators = 0,
  kOpCells = 1,
  kOpPlasm = 2,
  kOpChessField = 3,
  kOpMandelbrot = 4,
  kOpJulia = 5,
  kOpList = 6,
  kOpClouds = 7,
  kOpLGradient = 8,
  kOpRenderScene = 9,
  kOpGroupGeometry = 10,
  kOpBox = 11,
  kOpCircle = 12,
  kOpAddParticle = 13,
  kOpAddSprite = 14,
  kOpDrwTxt = 15,
  kOpGroupFilters = 16,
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
  kOpGroupColor = 47,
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

namespace detail {
inline constexpr std::array<std::string_view, 7> kNumbered = {"1", "2", "3", "4", "5", "6", "7"};
inline constexpr std::array<int, 7> k128 = {128, 128, 128, 128, 128, 128, 128};
}  // namespace detail

// The factory table, exactly as shipped. Labels and defaults stand exactly as users know them,
// misspellings included.
inline constexpr std::array<TextureOperation, kOperationTableSize> kFactoryOperations = {{
    {kOpGroupGenerators, "::Generators", 0, {}, {}},
    {kOpCells, "Cells", 4, {"alfa", "density", "brightness", "complexity"}, {166, 233, 166, 233}},
    {kOpPlasm, "Plasm", 4, {"freq x", "disp x", "freq y", "disp y"}, {255, 0, 255, 0}},
    {kOpChessField, "ChessField", 2, {"cells by x", "cells by y"}, {128, 128}},
    {kOpMandelbrot, "Mandelbrot", 4, {"x", "zoom by x", "y", "zoom by y"}, {164, 22, 164, 13}},
    {kOpJulia, "Julia", 2, {"p 1", "p 2"}, {183, 231}},
    {kOpList,
     "List",
     7,
     {"type (0-2)", "iterations", "p1", "p2", "p3", "p4", "p5"},
     {0, 64, 64, 64, 64, 64, 64}},
    {kOpClouds, "Clouds", 3, {"scale", "rnd-ofs", "layers"}, {32, 32, 32}},
    {kOpLGradient, "LGradient", 6, {"r1", "g1", "b1", "r2", "g2", "b2"}, {0, 0, 0, 255, 255, 255}},
    {kOpRenderScene, "RenderScene", 2, {"scene-id", "cam-id"}, {0, 0}},
    {kOpGroupGeometry, "::Geometry", 0, {}, {}},
    {kOpBox, "Box", 7, {"x", "y", "width", "heith", "r", "g", "b"}, {0, 0, 32, 32, 128, 128, 128}},
    {kOpCircle, "Circle", 6, {"x", "y", "rad", "r", "g", "b"}, {0, 0, 32, 128, 128, 128}},
    {kOpAddParticle,
     "AddParticle",
     7,
     {"x", "y", "r", "g", "b", "rad", "fade-out"},
     {128, 128, 255, 255, 255, 128, 255}},
    {kOpAddSprite,
     "AddSprite",
     5,
     {"x", "y", "stage-num", "rad", "rotation"},
     {128, 128, 1, 128, 128}},
    {kOpDrwTxt, "DrwTxt", 3, {"x", "y", "kerning"}, {0, 0, 14}},
    {kOpGroupFilters, "::Filters", 0, {}, {}},
    {kOpSolidFill,
     "SolidFill",
     6,
     {"x", "y", "r", "g", "b", "color range"},
     {126, 126, 255, 255, 255, 1}},
    {kOpAddNoise, "AddNoise", 1, {"amp"}, {255}},
    {kOpAddStars, "AddStars", 2, {"count", "brightness"}, {255, 255}},
    {kOpSinDistort, "SinDistort", 4, {"amp x", "freq x", "amp y", "freq y"}, {0, 0, 0, 0}},
    {kOpTwirl, "Twirl", 5, {"x", "y", "rotation", "force", "rad"}, {128, 128, 128, 192, 64}},
    {kOpLenz, "Lenz", 4, {"x", "y", "force", "rad"}, {128, 128, 192, 64}},
    {kOpBlur, "Blur", 2, {"blur", "add.brightness"}, {1, 0}},
    {kOpMotionBlur, "MotionBlur", 2, {"blur", "add.brightness"}, {1, 0}},
    {kOpRadialBlur, "RadialBlur", 2, {"iterations", "zoom"}, {1, 1}},
    {kOpSharpen, "Sharpen", 0, {}, {}},
    {kOpPShift, "PShift", 4, {"r-shift", "g-shift", "b-shift", "saturnation"}, {0, 0, 0, 0}},
    {kOpRadialPShift,
     "RadialPShift",
     4,
     {"r-shift", "g-shift", "b-shift", "saturnation"},
     {0, 0, 0, 0}},
    {kOpMap2dPShift, "Map2dPShift", 3, {"stage-num", "x-scale", "y-scale"}, {99, 128, 128}},
    {kOpMap2dPShift2,
     "Map2dPShift2",
     5,
     {"stage-num", "amp1", "offset1", "amp2", "offset2"},
     {99, 128, 128, 128, 128}},
    {kOpMedian, "Median", 0, {}, {}},
    {kOpDilate, "Dilate", 0, {}, {}},
    {kOpErode, "Erode", 0, {}, {}},
    {kOpEdge, "Edge", 0, {}, {}},
    {kOpEmboss, "Emboss", 0, {}, {}},
    {kOpRotorZoom,
     "RotorZoom",
     6,
     {"x", "y", "rotation", "zoom", "x-deform", "y-deform"},
     {128, 128, 128, 64, 64, 64}},
    {kOpRoll, "Roll", 3, {"x", "y", "flip"}, {0, 0, 0}},
    {kOpTiling, "Tiling", 4, {"x", "y", "anglestep", "mixtype"}, {0, 0, 128, 1}},
    {kOpMozaic, "Mozaic", 1, {"order"}, {128}},
    {kOpMixer,
     "Mixer",
     5,
     {"source 1", "source 2", "brightness 1", "brightness 2", "type (0-5)"},
     {99, 99, 128, 128, 0}},
    {kOpCrossFade, "CrossFade", 2, {"crossfade zone", "direction (0-1)"}, {32, 0}},
    {kOpClear, "Clear", 0, {}, {}},
    {kOpClearRGB, "ClearRGB", 0, {}, {}},
    {kOpCopyBlueToAlfa, "CopyBlueToAlfa", 0, {}, {}},
    {kOpInvertAlfa, "InvertAlfa", 0, {}, {}},
    {kOpClearAlfa, "ClearAlfa", 0, {}, {}},
    {kOpGroupColor, "::Color", 0, {}, {}},
    {kOpInvert, "Invert", 0, {}, {}},
    {kOpScaleColor, "ScaleColor", 3, {"r", "g", "b"}, {128, 128, 128}},
    {kOpAdjustColor, "AdjustColor", 3, {"hue", "brightness", "contrast"}, {128, 128, 128}},
    {kOpSinColor, "SinColor", 4, {"r", "g", "b", "all"}, {128, 128, 128, 128}},
    {kOpSetTxBase, "SetTxBase", 7, detail::kNumbered, detail::k128},
    {kOpSetTxAmp, "SetTxAmp", 7, detail::kNumbered, detail::k128},
    {kOpSetTxSpd, "SetTxSpd", 7, detail::kNumbered, detail::k128},
    {kOpSetTxFz, "SetTxFz", 7, detail::kNumbered, detail::k128},
    {kOpSinAnimP, "SinAnimP", 1, {"stage"}, {0}},
    {kOpAbsSinAnimP, "AbsSinAnimP", 1, {"stage"}, {0}},
    {kOpCycleAnimP, "CycleAnimP", 1, {"stage"}, {0}},
    {kOpLoadTGA, "LoadTGA", 0, {}, {}},
    {kOpEmpty, "Empty", 0, {}, {}},
    {kOpEnd, "end", 0, {}, {}},
}};

static_assert(entriesStandAtTheirIds(kFactoryOperations, &TextureOperation::id),
              "every operation stands at the index of its OperationId");
static_assert(kFactoryOperations[kOpEnd].name == "end");

// What running a command needs of its operation, worked out from the factory table when
// compiling: code that runs commands (an intro) then carries 124 bytes instead of the table's
// names, labels and defaults.
struct OperationShape {
  uint8_t paramCount;
  bool groupHeader;  // "::Generators", ...: structures the editor's list, never run
};
inline constexpr std::array<OperationShape, kOperationTableSize> kOperationShapes = [] {
  std::array<OperationShape, kOperationTableSize> shapes{};
  for (int op = 0; op < kOperationTableSize; ++op) {
    shapes[op] = {static_cast<uint8_t>(kFactoryOperations[op].paramCount),
                  kFactoryOperations[op].name.starts_with("::")};
  }
  return shapes;
}();

// Group headers ("::Generators", ...) structure the editor's list and are never run.
constexpr bool isGroupHeader(int operation) {
  return operation >= 0 && operation < kOperationTableSize &&
         kOperationShapes[operation].groupHeader;
}
// How many parameters the operation takes; 0 for a number outside the table.
constexpr int parameterCount(int operation) {
  return operation >= 0 && operation < kOperationTableSize ? kOperationShapes[operation].paramCount
                                                           : 0;
}
// The operation's first two parameters are a point of the picture (its labels start with "x"),
// which a click or a drag over the texture view sets.
bool takesPosition(int operation);
bool isAnimationOperation(int operation);
// Index of the operation with exactly this name, or -1.
int findOperation(std::string_view name);

// The editable copy: slider moves make a value the operation's new default; "defP" copies an
// entry back from the factory table. Until an operation's defaults change they are read from the
// factory table, so a program that never edits them (an intro) does not carry the table.
class OperationDefaults {
 public:
  const std::array<int, kMaxOperationParams>& defaults(int operation) const {
    return changed_.test(operation) ? live_[operation] : kFactoryOperations[operation].defaults;
  }
  void setDefault(int operation, int param, int value) {
    if (!changed_.test(operation)) {
      live_[operation] = kFactoryOperations[operation].defaults;
      changed_.set(operation);
    }
    live_[operation][param] = value;
  }
  void restoreFactory(int operation) { changed_.reset(operation); }

 private:
  std::bitset<kOperationTableSize> changed_;
  std::array<std::array<int, kMaxOperationParams>, kOperationTableSize> live_{};
};

}  // namespace wf
