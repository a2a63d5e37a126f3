#pragma once
// File → "Make intro…" and "Run intro": the workspace as it stands (saved or not) made into the
// intro executable, with the steps shown while it builds, and that intro started on its own.

#include <QString>

class QWidget;

namespace wf::app {

class Document;
class UserDialogs;

// Asks where to write the intro and makes it; the file made, or "" when cancelled or failed
// (the reason was shown). Music the intro cannot play is said, and the intro made silent.
QString makeIntro(QWidget* parent, Document& document, UserDialogs& dialogs);

// Starts the intro `file` in a process of its own; a failure to start is shown.
void runIntro(const QString& file, UserDialogs& dialogs);

}  // namespace wf::app
