#pragma once
// The text form of the scene tables: decimal numbers each followed by ",", one row per field with
// one value per object. The same text is a pack's geometry section, an undo snapshot and, for one
// scene, a ".wsl" scene layer; a variant writes the C arrays of the header export.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "base/diagnostic.h"
#include "geometry/scene.h"

namespace wf {

std::string writeSceneText(const SceneTables& tables);
// The current scene only; clone records without `coeff2`.
std::string writeSceneLayer(const SceneTables& tables);
// The numbers of the scene text as the bodies of "geo[]" and "clones_data[]": everything behind
// "short int geo[]={" (which the export writes) up to and including the second "0};".
std::string writeSceneArrays(const SceneTables& tables);

// Replaces all scenes from the text at `position`; the current scene becomes 0 and each scene's
// current object is brought inside its count. Counts beyond the tables' capacities (64 scenes,
// 254 objects, 64 modifiers) are clamped and reported; the values of the objects or entries cut
// away are read and dropped so what follows stays in step. Missing clone data leaves the clone
// records as they were.
ReadResult readSceneText(SceneTables& tables, std::string_view text, std::size_t position = 0);
// Replaces all scenes from the arrays "geo" and "clones_data" as the intro's player holds them;
// as readSceneText otherwise, its diagnostics added to `diagnostics`.
void readSceneArrays(SceneTables& tables, std::span<const int16_t> geo,
                     std::span<const int16_t> clones, Diagnostics& diagnostics);
// Replaces the current scene from a scene layer; `coeff2` of the clone records stays.
ReadResult readSceneLayer(SceneTables& tables, std::string_view text, std::size_t position = 0);

}  // namespace wf
