// wobbleforge: the editor. Start-up: the device first (without it there is nothing to show), the
// document and the windows, then the pack named on the command line, if any.

#include <SDL2/SDL.h>

#include <QApplication>
#include <QCommandLineParser>
#include <QFile>
#include <QFileInfo>
#include <QIcon>
#include <QMessageBox>
#include <QScreen>
#include <QTimer>
#include <cstdio>

#include "app/document.h"
#include "app/document_commands.h"
#include "app/local_path.h"
#include "app/main_window.h"
#include "app/player_window.h"
#include "app/program_version.h"
#include "app/quit_signals.h"
#include "app/user_dialogs.h"
#include "audio/sound_system.h"
#include "base/file_io.h"
#include "base/user_folders.h"
#include "render/gl_device.h"
#include "workspace/resources.h"
#include "workspace/workspace_files.h"

namespace {

// --help and --version answer on a terminal, also where no display can be had.
bool wantsTextOnly(int argc, char** argv) {
  for (int k = 1; k < argc; ++k) {
    const QByteArray a(argv[k]);
    if (a == "--help" || a == "-h" || a == "--help-all" || a == "--version" || a == "-v") {
      return true;
    }
  }
  return false;
}

void describe(QCommandLineParser& parser) {
  QCoreApplication::setApplicationName(QStringLiteral("wobbleforge"));
  QCoreApplication::setApplicationVersion(wf::app::kProgramVersion);
  parser.setApplicationDescription(
      QStringLiteral("Wobbleforge: textures, scenes, tracks and "
                     "samples for size-limited real-time demos"));
  parser.addHelpOption();
  parser.addVersionOption();
  parser.addPositionalArgument(QStringLiteral("pack"),
                               QStringLiteral("a complex pack (.wsc) to open"));
  parser.addOption({QStringLiteral("play"),
                    QStringLiteral("Play the pack as its intro shows it: from row 0 with its "
                                   "music, no editor; Esc or the music's end ends it.")});
  parser.addOption({QStringLiteral("fullscreen"), QStringLiteral("With --play: full screen.")});
}

// --play: the demo alone.
int playPack(const QString& pack, bool fullScreen) {
  auto fail = [](const QString& message) {
    std::fprintf(stderr, "wobbleforge: %s\n", qPrintable(message));
    QMessageBox::critical(nullptr, QStringLiteral("Wobbleforge"), message);
    return 1;
  };
  wf::Outcome<std::unique_ptr<wf::Device>> device = wf::createGlDevice();
  if (!device.ok) return fail(QString::fromStdString("OpenGL: " + device.message));
  const std::filesystem::path file = wf::app::localPath(pack);
  const wf::FileContents contents = wf::readWholeFile(file);
  if (!contents.ok)
    return fail(pack + QStringLiteral(": ") + QString::fromStdString(contents.message));
  wf::Outcome<std::unique_ptr<wf::Workspace>> demo = wf::openDemo(file, contents.bytes);
  if (!demo.ok) return fail(pack + QStringLiteral(": ") + QString::fromStdString(demo.message));
  // SIGINT and SIGTERM end the player at once, as they end other programs: the sound library is
  // told to leave them alone (it would swallow them). The player has nothing to save.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  wf::audio::SoundSystem sound = wf::audio::SoundSystem::open();
  wf::app::PlayerWindow player(std::move(demo.value), *device.value, sound.music.get(),
                               file.parent_path());
  if (!player.musicProblem().isEmpty()) {
    std::fprintf(stderr, "wobbleforge: playing without music: %s\n",
                 qPrintable(player.musicProblem()));
  }
  if (fullScreen) {
    player.showOnWholeScreen();
  } else {
    player.show();
  }
  return QApplication::exec();
}

}  // namespace

int main(int argc, char** argv) {
  if (wantsTextOnly(argc, argv)) {
    QCoreApplication application(argc, argv);
    QCommandLineParser parser;
    describe(parser);
    parser.process(application);  // prints and exits
    return 0;
  }
  QApplication application(argc, argv);
  // The installed desktop entry and icon name this program; the icon beside it is the fallback.
  QGuiApplication::setDesktopFileName(QStringLiteral("wobbleforge"));
  if (const std::optional<std::filesystem::path> folder = wf::resourceFolder()) {
    application.setWindowIcon(QIcon::fromTheme(
        QStringLiteral("wobbleforge"), QIcon(wf::app::displayName(*folder / "wobbleforge.svg"))));
  }
  QCommandLineParser parser;
  describe(parser);
  parser.process(application);
  if (parser.isSet(QStringLiteral("play"))) {
    if (parser.positionalArguments().size() != 1) {
      std::fprintf(stderr, "wobbleforge: --play wants one pack\n");
      return 2;
    }
    return playPack(parser.positionalArguments().first(),
                    parser.isSet(QStringLiteral("fullscreen")));
  }

  wf::Outcome<std::unique_ptr<wf::Device>> device = wf::createGlDevice();
  if (!device.ok) {
    QMessageBox::critical(nullptr, QStringLiteral("Wobbleforge"),
                          QStringLiteral("No OpenGL device can be had:\n%1")
                              .arg(QString::fromStdString(device.message)));
    return 1;
  }

  auto workspace = std::make_unique<wf::Workspace>();
  // The font "DrwTxt" draws with, as a new workspace has it.
  wf::chooseFont(workspace->textures, std::nullopt, "");
  wf::setDataFolders(workspace->textures, std::nullopt);
  wf::app::Document document(std::move(workspace), wf::userStateFolder() / "undo");
  wf::app::NativeDialogs dialogs(nullptr);
  // The editor handles the quitting signals itself (below): the sound library must not take them.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  wf::audio::SoundSystem sound = wf::audio::SoundSystem::open();
  auto* window =
      new wf::app::MainWindow(document, *device.value, sound, dialogs, wf::userConfigFolder());
  dialogs.setParentWidget(window);
  // File dialogs open in the folder of the pack being worked on.
  QObject::connect(&document, &wf::app::Document::fileNameChanged, window,
                   [&dialogs](const QString& file) {
                     if (!file.isEmpty()) dialogs.setFolder(QFileInfo(file).absolutePath());
                   });
  window->setAttribute(Qt::WA_DeleteOnClose);
  // Without a window manager "maximized" means nothing: the window takes the screen's size first.
  window->resize(window->screen()->availableGeometry().size());
  window->showMaximized();
  if (!document.undoProblem().isEmpty())
    dialogs.warn(QStringLiteral("Undo"), document.undoProblem());
  if (!sound.output) {
    dialogs.warn(QStringLiteral("Sound"),
                 QStringLiteral("No sound output can be had; music and previews stay silent:\n%1")
                     .arg(QString::fromStdString(sound.problem)));
  }

  // Ended by a signal (Ctrl+C, a logout, a shutdown), the editor keeps unsaved work for the next
  // start, which offers it back before anything else is opened.
  const std::filesystem::path recovery = wf::userStateFolder() / "recovery";
  wf::app::QuitSignals quitSignals;
  QObject::connect(&quitSignals, &wf::app::QuitSignals::quitRequested, window, [window, recovery] {
    window->documentCommands().keepForRecovery(recovery);
    QApplication::exit(0);
  });
  const QStringList packs = parser.positionalArguments();
  QTimer::singleShot(0, window, [window, recovery, packs] {
    window->documentCommands().offerRecovery(recovery);
    // A pack given is opened once the windows are up, as a double-clicked pack is.
    if (!packs.isEmpty()) window->documentCommands().openPackFile(packs.first());
  });
  return QApplication::exec();
}
