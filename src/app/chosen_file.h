#pragma once
// Saving to a file the user chooses, the same way in every window: the name asked for (a name
// suggested where there is one), the extension added to a name without it, the file written
// through the given writer, and a warning naming the file when that fails.

#include <QString>
#include <filesystem>
#include <functional>
#include <optional>

#include "base/result.h"

namespace wf::app {

class UserDialogs;

// The name written; nothing when the user cancelled or the writing failed (the user was told).
std::optional<QString> saveChosenFile(
    UserDialogs& dialogs, const QString& title, const QString& filter, const QString& extension,
    const QString& suggested, const std::function<Result(const std::filesystem::path&)>& write);

}  // namespace wf::app
