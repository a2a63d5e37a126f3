#pragma once
// Rules for file names that arrive inside stored files (a pack's font name, a texture's
// "LoadTGA" name) and for the names the user types into save dialogs.

#include <string>
#include <string_view>

#include "base/result.h"

namespace wf {

// Succeeds when `name` is a relative file name without ".." components or control characters
// (and, when `bare`, without any folder at all), so it can only name files inside the folder it
// is resolved in; otherwise says why it is refused.
Result checkSafeName(std::string_view name, bool bare);

// The name as chosen when it contains `extension` anywhere, else with `extension` appended.
std::string withDefaultExtension(std::string_view name, std::string_view extension);

}  // namespace wf
