#pragma once
// Which texture operations, object kinds and modifier types the workspace does not use, so the
// intro's player can be built without them.

#include <bitset>
#include <string>

#include "model/workspace.h"

namespace wf {

// The texture operations the command entries `fromEntry` on of slots 0 .. slotCount - 1 name. The
// statistics count every slot from entry 0; the intro only the slots and commands it runs.
std::bitset<256> textureOperationsUsed(const Workspace& ws, int slotCount, int fromEntry);

// "unused texture commands:...,unused objects:...,unused modifers:...,"
std::string statisticsText(const Workspace& ws);

}  // namespace wf
