#pragma once
// The program's version, set once by the build (the project's VERSION), and the title the main
// window carries.

#include <QString>

namespace wf::app {

inline const QString kProgramVersion = QStringLiteral(WF_VERSION);
inline const QString kProgramTitle = QStringLiteral("Wobbleforge v." WF_VERSION " rc1");

}  // namespace wf::app
