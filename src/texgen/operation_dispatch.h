#pragma once
// The function of each executable operation, by operation number (none for the group headers).
// The editor and the tools link every operation through this table; an intro links a table of its
// own in its place that names only the operations its pack uses, so the others are left out.

#include <array>

#include "texgen/operation_run.h"
#include "texgen/texture_operations.h"

namespace wf {

extern const std::array<OperationFunction, kExecutableOperationCount> kOperationFunctions;

}  // namespace wf
