/*
 * Takes a save from dialog to written file in one pass, keeping no state between calls.
 */
#include "app/chosen_file.h"

#include "app/local_path.h"
#include "app/user_dialogs.h"
#include "base/file_names.h"

namespace wf::app {

std::optional<QString> saveChosenFile(
    UserDialogs& dialogs, const QString& title, const QString& filter, const QString& extension,
    const QString& suggested, const std::function<Result(const std::filesystem::path&)>& write) {
  QString file = dialogs.saveFile(title, filter, suggested);
  // A cancelled dialog leaves before the writer runs, without a warning.
  if (file.isEmpty()) return std::nullopt;
  // Completed before writing, so the writer, the warning and the caller all get the same name.
  file = QString::fromStdString(withDefaultExtension(file.toStdString(), extension.toStdString()));
  const Result written = write(localPath(file));
  if (!written.ok) {
    dialogs.warn(
        title,
        QStringLiteral("%1 was not saved:\n%2").arg(file, QString::fromStdString(written.message)));
    return std::nullopt;
  }
  return file;
}

}  // namespace wf::app
