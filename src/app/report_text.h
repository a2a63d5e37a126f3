#pragma once
// What a reader reported about a file, as the lines a message box shows: each with its line number
// where it has one, at most a dozen and a count of the rest.

#include <QString>

#include "workspace/workspace_files.h"

namespace wf::app {

QString reportText(const OpenReport& report);

}  // namespace wf::app
