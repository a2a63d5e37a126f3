#include "app/demo_commands.h"

#include <QFileInfo>
#include <memory>

#include "app/document.h"
#include "app/local_path.h"
#include "app/player_window.h"
#include "app/user_dialogs.h"
#include "app/view_3d.h"
#include "audio/sound_system.h"
#include "pack/complex_pack.h"
#include "timeline/track.h"
#include "video/demo_export.h"
#include "workspace/workspace_files.h"

namespace wf::app {

namespace {

// The demo as it stands, saved or not, in a workspace of its own.
std::unique_ptr<Workspace> demoCopy(const DemoContext& c, const QString& title) {
  if (c.document.playing()) c.document.stopPlayback();
  const std::string bytes = writePack(c.document.workspace());
  // A workspace never saved reads its pictures ("LoadTGA") from the current folder.
  const std::filesystem::path file = c.document.fileName().isEmpty()
                                         ? std::filesystem::current_path() / "untitled.wsc"
                                         : localPath(c.document.fileName());
  Outcome<std::unique_ptr<Workspace>> demo = openDemo(file, bytes);
  if (!demo.ok) {
    c.dialogs.warn(title, QString::fromStdString(demo.message));
    return nullptr;
  }
  // The music's sounds as the editor has them now, not as the sample pack beside was saved.
  const Workspace& ws = c.document.workspace();
  for (int s = 0; s < kSampleSlots; ++s) demo.value->samples.slots[s] = ws.samples.slots[s];
  demo.value->musicSounds = ws.musicSounds;
  return std::move(demo.value);
}

}  // namespace

void playDemo(const DemoContext& c) {
  const QString title = QStringLiteral("Play demo");
  std::unique_ptr<Workspace> demo = demoCopy(c, title);
  if (!demo) return;
  // The player owns the device until it ends (or is gone, whichever comes first).
  auto loan = std::make_shared<std::shared_ptr<void>>(c.view.lendDevice());
  auto* player =
      new PlayerWindow(std::move(demo), c.device, c.sound.music.get(), c.document.packFolder());
  player->setAttribute(Qt::WA_DeleteOnClose);
  // When it ends the editor has the keyboard again, in the 3D view.
  QObject::connect(player, &PlayerWindow::ended, c.parent,
                   [loan, parent = c.parent, &view = c.view] {
                     loan->reset();
                     parent->activateWindow();
                     view.setFocus();
                   });
  player->showOnWholeScreen();
  if (!player->musicProblem().isEmpty() && !c.document.workspace().track.soundName().empty()) {
    c.dialogs.warn(title,
                   QStringLiteral("The demo plays without music: %1").arg(player->musicProblem()));
  }
}

void exportVideo(const DemoContext& c) {
  const QString title = QStringLiteral("Export video");
  const QString base = c.document.fileName().isEmpty()
                           ? QStringLiteral("demo")
                           : QFileInfo(c.document.fileName()).completeBaseName();
  QString file = c.dialogs.saveFile(title, QStringLiteral("Video (*.mp4 *.mkv *.webm)"),
                                    base + QStringLiteral(".mp4"));
  if (file.isEmpty()) return;
  if (QFileInfo(file).suffix().isEmpty()) file += QStringLiteral(".mp4");
  std::unique_ptr<Workspace> demo = demoCopy(c, title);
  if (!demo) return;
  Workspace& ws = *demo;
  // The export owns the device until it is done (its textures are its own).
  const std::shared_ptr<void> loan = c.view.lendDevice();

  video::ExportSettings settings;
  settings.output = localPath(file);
  Outcome<std::unique_ptr<video::DemoExport>> started =
      video::DemoExport::start(ws, c.device, c.document.packFolder(), settings);
  if (!started.ok && settings.music) {
    const QString why = QString::fromStdString(started.message);
    if (!c.dialogs.confirm(title, QStringLiteral("%1\n\nMake the video without music?").arg(why))) {
      return;
    }
    settings.music = false;
    settings.seconds = lengthWithoutMusic(ws.track);
    started = video::DemoExport::start(ws, c.device, c.document.packFolder(), settings);
  }
  if (!started.ok) {
    c.dialogs.warn(title, QString::fromStdString(started.message));
    return;
  }
  video::DemoExport& e = *started.value;
  const std::unique_ptr<Progress> progress = c.dialogs.startProgress(title);
  const QString label = QStringLiteral("Making %1\u2026").arg(QFileInfo(file).fileName());
  Result result = Result::success();
  bool stopped = false;
  while (!e.done() && result.ok) {
    if (e.framesDone() % 4 == 0) {
      progress->show(label, e.framesDone(), e.totalFrames());
      if ((stopped = progress->stopRequested())) break;
    }
    result = e.step();
  }
  if (result.ok && !stopped) result = e.finish();
  // A stopped export leaves nothing behind: the partial file goes with the exporter.
  if (!result.ok) c.dialogs.warn(title, QString::fromStdString(result.message));
}

}  // namespace wf::app
