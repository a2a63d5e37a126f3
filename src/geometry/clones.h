#pragma once
// Clones (a leader regenerates the objects behind it as placed copies of itself, every frame) and
// groups (objects that share a control object).

#include <array>
#include <string_view>

#include "base/random_generator.h"
#include "geometry/scene.h"

namespace wf {

inline constexpr int kCloneModeCount = 16;
extern const std::array<std::string_view, kCloneModeCount> kCloneModeNames;

// Rewrites the clones of every leader of the current scene, leaders in index order. Clones that
// would lie past object slot 253 are not written, and a modifier list never grows past 64
// entries: entries beyond it are dropped.
void expandClones(SceneTables& tables, RandomGenerator& random);

// The group links of the current object. Object `control`, picked in the 3D view, becomes its
// control object through a "locCS" link; refused (false) for an object the scene does not have.
bool setControlObject(SceneTables& tables, int control);
void useLocCS(SceneTables& tables);
void useGlCS(SceneTables& tables);
void resetControlObject(SceneTables& tables);
void ungroup(SceneTables& tables);
// Copies the current object's group (its control object and the direct members) to the end of
// the scene; `afterAppend` runs after every copy (the editor takes an undo snapshot there).
template <typename AfterAppend>
void cloneGroup(SceneTables& tables, const AfterAppend& afterAppend);

}  // namespace wf

#include "geometry/clone_group.inl"
