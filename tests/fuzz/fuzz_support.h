#pragma once
// One workspace for all inputs of a fuzz run: building one costs more than most inputs take to
// read, and every reader must cope with whatever an earlier input left in it anyway.

#include <memory>

#include "model/workspace.h"

namespace wf::fuzz {

inline Workspace& workspace() {
  static const std::unique_ptr<Workspace> ws = std::make_unique<Workspace>();
  return *ws;
}

}  // namespace wf::fuzz
