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

// The object kinds and the modifier kinds the scenes' objects hold.
std::bitset<256> objectKindsUsed(const Workspace& ws);
std::bitset<256> modifierKindsUsed(const Workspace& ws);
// The tracker commands the played rows hold.
std::bitset<256> trackerCommandsUsed(const Workspace& ws);

// "unused texture commands:...,unused objects:...,unused modifers:...,"
std::string statisticsText(const Workspace& ws);

}  // namespace wf
