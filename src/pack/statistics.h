#pragma once
// Which texture operations, object kinds and modifier types the workspace does not use, so the
// intro's player can be built without them.

#include <string>

#include "workspace/workspace.h"

namespace wf {

// "unused texture commands:...,unused objects:...,unused modifers:...,"
std::string statisticsText(const Workspace& ws);

}  // namespace wf
