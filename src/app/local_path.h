#pragma once
// File names between Qt and the file system: Qt holds them as text, the system as bytes in the
// locale's encoding. Every file the editor opens or writes goes through here, so a name in any
// encoding the system allows reaches the same file.

#include <QFile>
#include <QString>
#include <filesystem>

namespace wf::app {

inline std::filesystem::path localPath(const QString& file) {
  return std::filesystem::path(QFile::encodeName(file).toStdString());
}

inline QString displayName(const std::filesystem::path& file) {
  return QFile::decodeName(file.c_str());
}

}  // namespace wf::app
