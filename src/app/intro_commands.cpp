/*
 * Builds an executable from the open workspace and starts such a file. Both questions, the file
 * name and a silent intro, come before buildIntro() is called, so declining either starts no
 * build. The build blocks this function, and its step callback keeps the progress window painted.
 */
#include "app/intro_commands.h"

#include <QApplication>
#include <QFileInfo>
#include <QProcess>
#include <QProgressDialog>

#include "app/document.h"
#include "app/local_path.h"
#include "app/user_dialogs.h"
#include "intro/intro_music.h"
#include "pack/intro_build.h"

namespace wf::app {

QString makeIntro(QWidget* parent, Document& document, UserDialogs& dialogs) {
  const QString title = QStringLiteral("Make intro");
  // Only the last suffix and the folder are dropped: "packs/demo.v2.wsc" suggests "demo.v2-intro".
  const QString base =
      document.fileName().isEmpty()
          ? QStringLiteral("intro")
          : QFileInfo(document.fileName()).completeBaseName() + QStringLiteral("-intro");
  const QString file = dialogs.saveFile(title, QStringLiteral("Intro (*)"), base);
  if (file.isEmpty()) return {};

  IntroBuild build;
  build.measureShares = false;  // the file is what is asked for; the status bar has the shares
  intro::IntroMusic music = intro::introMusicOf(document.workspace(), document.packFolder());
  // Music the intro cannot play: nothing is made unless the author takes a silent intro.
  if (!music.problem.empty() &&
      !dialogs.confirm(title, QStringLiteral("The intro cannot carry the pack's music: %1.\n\n"
                                             "Make it without music?")
                                  .arg(QString::fromStdString(music.problem)))) {
    return {};
  }
  build.music = std::move(music.bytes);
  // The null button text leaves out the cancel button, and the range 0 to 0 shows a busy bar
  // instead of a percentage.
  QProgressDialog progress(QStringLiteral("Making the intro\u2026"), QString(), 0, 0, parent);
  progress.setWindowTitle(title);
  progress.setWindowModality(Qt::WindowModal);
  progress.setMinimumDuration(0);
  progress.show();
  const Outcome<IntroSize> built =
      buildIntro(document.workspace(), build, localPath(file), [&progress](std::string_view step) {
        // A string_view need not end in a null character, so its size goes along.
        progress.setLabelText(QString::fromUtf8(step.data(), step.size()));
        // Painted, but nothing the user does reaches the editor.
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
      });
  // Closes the progress window before a warning can open.
  progress.reset();
  if (!built.ok) {
    dialogs.warn(
        title,
        QStringLiteral("%1 was not made:\n%2").arg(file, QString::fromStdString(built.message)));
    return {};
  }
  return file;
}

void runIntro(const QString& file, UserDialogs& dialogs) {
  // The path is started directly, without a shell, so spaces in it need no quoting. Success means
  // only that the process started, not how it ended.
  if (!QProcess::startDetached(file, {})) {
    dialogs.warn(QStringLiteral("Run intro"), QStringLiteral("%1 cannot be started.").arg(file));
  }
}

}  // namespace wf::app
