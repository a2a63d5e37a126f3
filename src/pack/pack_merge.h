#pragma once
// "Merge packs": a loaded pack first, then the workspace that was open before it, appended behind
// the loaded scenes, textures and materials with its indices shifted to keep pointing at its own.

#include <cstdint>
#include <memory>

#include "model/workspace.h"

namespace wf {

// The parts of the open workspace a merge appends: scenes, texture slots, materials 0 to 254.
struct MergeCopy;
std::shared_ptr<const MergeCopy> takeMergeCopy(const Workspace& ws);

struct MergeOffsets {
  int scenes;        // n: the loaded scene count
  int materials;     // M: 1 + the highest material the loaded objects use
  int64_t textures;  // T: 1 + the highest texture those objects and materials use (a damaged
                     // displacement map can put it past INT_MAX)
};

// Appends `kept` to the loaded workspace `ws`; items that do not fit are dropped.
MergeOffsets appendMergeCopy(Workspace& ws, const MergeCopy& kept);

}  // namespace wf
