#include "app/document_commands.h"

#include <QFile>
#include <QFileInfo>

#include "app/chosen_file.h"
#include "app/document.h"
#include "app/local_path.h"
#include "app/report_text.h"
#include "app/view_3d.h"
#include "base/file_io.h"
#include "base/file_names.h"
#include "base/user_folders.h"
#include "pack/pack_merge.h"
#include "workspace/resources.h"
#include "workspace/texture_regeneration.h"

namespace wf::app {

namespace fs = std::filesystem;

namespace {

const QString kPackFilter = QStringLiteral("Wobbleforge complex pack (*.wsc)");

}  // namespace

DocumentCommands::DocumentCommands(Document& document, UserDialogs& dialogs, View3d& view3d,
                                   fs::path configFolder)
    : document_(document),
      dialogs_(dialogs),
      view3d_(view3d),
      configFolder_(std::move(configFolder)) {
  const FileContents recent = readWholeFile(configFolder_ / "rf.tmp");
  if (recent.ok) recent_ = parseRecentPacks(recent.bytes);
}

void DocumentCommands::openAndRemember(const QString& file) {
  if (!allowLosingChanges(QStringLiteral("loading a pack")) || !openPackFile(file)) return;
  recent_.noteLoaded(localPath(file).native());
  rememberRecent();
}

bool DocumentCommands::allowLosingChanges(const QString& what) {
  if (!document_.modified()) return true;
  switch (dialogs_.askUnsaved(
      QStringLiteral("The workspace has unsaved changes. Save them before %1?").arg(what))) {
    case UserDialogs::Unsaved::kSave:
      return save(document_.fileName().isEmpty());
    case UserDialogs::Unsaved::kDiscard:
      return true;
    case UserDialogs::Unsaved::kCancel:
      return false;
  }
  return false;
}

bool DocumentCommands::save(bool askForName) {
  QString file = document_.fileName();
  if (askForName) {
    file = dialogs_.saveFile(QStringLiteral("Save pack"), kPackFilter,
                             file.isEmpty() ? QStringLiteral("untitled.wsc") : file);
    if (file.isEmpty()) return false;
    file = QString::fromStdString(withDefaultExtension(file.toStdString(), ".wsc"));
  }
  const Result saved = document_.savePack(file);
  if (!saved.ok) {
    dialogs_.warn(
        QStringLiteral("Save pack"),
        QStringLiteral("%1 was not saved:\n%2").arg(file, QString::fromStdString(saved.message)));
    return false;
  }
  Q_EMIT said(QStringLiteral("Saved %1").arg(file));
  return true;
}

void DocumentCommands::showReport(const QString& file, const OpenReport& report) {
  if (report.diagnostics.empty()) return;
  const QString text = QStringLiteral("%1\n\n%2").arg(file, reportText(report));
  if (report.ok()) {
    dialogs_.inform(QStringLiteral("Opened with warnings"), text);
  } else {
    dialogs_.warn(QStringLiteral("Cannot open"),
                  text + QStringLiteral("\n\nThe open workspace is unchanged."));
  }
}

bool DocumentCommands::openPackFile(const QString& file, bool withTextures) {
  // Read and checked into a fresh workspace first: a damaged pack replaces nothing.
  auto opened = std::make_unique<Workspace>();
  // A pack without a track leaves the timeline as it was.
  opened->track = document_.workspace().track;
  const OpenReport report = openPack(*opened, localPath(file), {withTextures, std::nullopt});
  showReport(file, report);
  if (!report.ok()) return false;
  // Samples have files of their own: the ones being made stay. Without textures the texture
  // table, its pictures and its device textures stay as they are, and everything else is the
  // pack's: the loaded file is the one Save writes, and undo starts again from it.
  document_.replaceWorkspace(std::move(opened), file, {.samples = true, .textures = !withTextures});
  Q_EMIT scenesChanged();
  if (withTextures) {
    regenerateTextures();
  } else {
    view3d_.renderer().uploadAllTextures();
  }
  Q_EMIT said(withTextures ? QStringLiteral("Opened %1").arg(file)
                           : QStringLiteral("Opened %1 without its textures").arg(file));
  return true;
}

void DocumentCommands::newWorkspace() {
  if (!allowLosingChanges(QStringLiteral("starting a new workspace"))) return;
  auto fresh = std::make_unique<Workspace>();
  // The font "DrwTxt" draws with and the folders "LoadTGA" reads, as at start-up.
  chooseFont(fresh->textures, std::nullopt, "");
  setDataFolders(fresh->textures, std::nullopt);
  // Samples have files of their own: the ones being made stay.
  document_.replaceWorkspace(std::move(fresh), QString(), {});
  Q_EMIT scenesChanged();
  view3d_.renderer().uploadAllTextures();
  Q_EMIT said(QStringLiteral("A new workspace"));
}

void DocumentCommands::regenerateTextures() {
  Workspace& ws = document_.frameWorkspace();
  TextureRegeneration regeneration(ws, slotsWithCommands(ws.textures.store));
  const std::unique_ptr<Progress> progress =
      dialogs_.startProgress(QStringLiteral("Regenerating textures\u2026"));
  while (!regeneration.done()) {
    progress->show(QStringLiteral("Regenerating texture %1 (%2 of %3)\u2026")
                       .arg(regeneration.nextSlot())
                       .arg(regeneration.finished() + 1)
                       .arg(regeneration.total()),
                   regeneration.finished(), regeneration.total());
    // The window keeps painting and answering between textures; Stop leaves the rest as they are.
    if (progress->stopRequested()) break;
    regeneration.step();
    // The frames drawn meanwhile show each texture as soon as it is made.
    view3d_.renderer().uploadCurrentTexture();
  }
  view3d_.renderer().uploadAllTextures();
  // The texture windows follow to the slot the regeneration left current.
  document_.showFrameChanges(kSelectionChanged | kPreviewChanged);
  if (!ws.textures.warnings.empty()) {
    OpenReport warnings{ws.textures.warnings, {}};
    ws.textures.warnings.clear();
    showReport(document_.fileName(), warnings);
  }
}

void DocumentCommands::loadPack(bool withTextures) {
  if (!allowLosingChanges(QStringLiteral("loading a pack"))) return;
  const QString file = dialogs_.openFile(QStringLiteral("Load pack"), kPackFilter);
  if (file.isEmpty()) return;
  if (!openPackFile(file, withTextures)) return;
  recent_.noteLoaded(localPath(file).native());
  rememberRecent();
}

void DocumentCommands::openRecent(int n) {
  if (n > recent_.count || !allowLosingChanges(QStringLiteral("loading a pack"))) return;
  const QString file = displayName(recent_.entries[n - 1]);
  if (!openPackFile(file)) return;
  if (recent_.noteOpenedRecent(n)) rememberRecent();
}

void DocumentCommands::rememberRecent() {
  const Result folder = createPrivateFolder(configFolder_);
  const Result written =
      folder.ok ? writeFileAtomically(configFolder_ / "rf.tmp", writeRecentPacks(recent_)) : folder;
  if (!written.ok) {
    dialogs_.warn(QStringLiteral("Recent packs"),
                  QStringLiteral("The recent pack list was not saved:\n%1")
                      .arg(QString::fromStdString(written.message)));
  }
  Q_EMIT recentChanged();
}

void DocumentCommands::mergePacks() {
  const QString file = dialogs_.openFile(QStringLiteral("Merge packs"), kPackFilter);
  if (file.isEmpty()) return;
  const auto kept = takeMergeCopy(document_.workspace());
  auto merged = std::make_unique<Workspace>();
  const OpenReport report = openPack(*merged, localPath(file), {true, std::nullopt});
  showReport(file, report);
  if (!report.ok()) return;
  appendMergeCopy(*merged, *kept);
  // The merged workspace is a new one: it has no file, so "Save pack" cannot overwrite the chosen
  // pack, and the menus, textures and windows are rebuilt from it.
  document_.replaceWorkspace(std::move(merged), QString(), {});
  document_.markModified();  // the merge is new work, not yet in any file
  Q_EMIT scenesChanged();
  regenerateTextures();
  dialogs_.inform(QStringLiteral("Merging complete"),
                  QStringLiteral("The packs are merged. Save the result under a name of its own."));
}

void DocumentCommands::saveWith(const QString& title, const QString& filter,
                                const QString& extension,
                                const std::function<Result(const fs::path&)>& write) {
  if (const std::optional<QString> file =
          saveChosenFile(dialogs_, title, filter, extension, {}, write)) {
    Q_EMIT said(QStringLiteral("Saved %1").arg(*file));
  }
}

std::optional<DocumentCommands::ChosenFile> DocumentCommands::chooseAndRead(const QString& title,
                                                                            const QString& filter) {
  const QString file = dialogs_.openFile(title, filter);
  if (file.isEmpty()) return std::nullopt;
  FileContents contents = readWholeFile(localPath(file));
  if (!contents.ok) {
    dialogs_.warn(title, file + QStringLiteral(":\n") + QString::fromStdString(contents.message));
    return std::nullopt;
  }
  return ChosenFile{file, std::move(contents.bytes)};
}

void DocumentCommands::loadTexture() {
  const std::optional<ChosenFile> chosen =
      chooseAndRead(QStringLiteral("Load texture"), QStringLiteral("Wobbleforge Texture (*.wtx)"));
  if (!chosen) return;
  const QString& file = chosen->name;
  OpenReport report;
  document_.apply(kTextureChanged, [&](Workspace& ws) {
    ws.textures.liveMode = false;
    report = openTextureScript(ws, localPath(file), chosen->bytes);
    TextureRegeneration(ws, {ws.textures.store.working.currentSlot}).runAll();
  });
  view3d_.renderer().uploadAllTextures();
  view3d_.scheduleFrame();
  showReport(file, report);
}

void DocumentCommands::loadScene() {
  const std::optional<ChosenFile> chosen = chooseAndRead(
      QStringLiteral("Load scene"), QStringLiteral("Wobbleforge scene layer (*.wsl)"));
  if (!chosen) return;
  const QString& file = chosen->name;
  OpenReport report;
  document_.apply(kObjectsChanged | kModifiersChanged | kSelectionChanged, [&](Workspace& ws) {
    report = openSceneLayer(ws, localPath(file), chosen->bytes);
    ws.scenes.current().currentObject = 0;
  });
  showReport(file, report);
}

void DocumentCommands::loadMaterial() {
  const QString file = dialogs_.openFile(QStringLiteral("Load material"),
                                         QStringLiteral("Wobbleforge material (*.wmt)"));
  if (file.isEmpty()) return;
  Result read;
  document_.apply(kMaterialsChanged, [&](Workspace& ws) {
    read = openMaterial(ws.materials.materials[ws.materials.current], localPath(file));
  });
  if (!read.ok) {
    dialogs_.warn(QStringLiteral("Load material"),
                  file + QStringLiteral(":\n") + QString::fromStdString(read.message));
  }
}

void DocumentCommands::changeFont() {
  const QString file =
      dialogs_.openFile(QStringLiteral("Change Font"), QStringLiteral("wbmp files (*.wbmp)"));
  if (file.isEmpty()) return;
  Result loaded;
  document_.apply(kTextureChanged, [&](Workspace& ws) {
    loaded = loadFont(ws.textures, localPath(file));
    // A pack stores the bare name; the font is looked for beside the program when it is opened.
    if (loaded.ok) ws.fontFileName = QFileInfo(file).fileName().toStdString();
  });
  if (!loaded.ok) {
    dialogs_.warn(QStringLiteral("Change Font"),
                  file + QStringLiteral(":\n") + QString::fromStdString(loaded.message));
    return;
  }
  // A pack stores only the font's name: a copy in the user's data folder lets it find it again.
  const Result kept = keepFontForPacks(localPath(file));
  if (!kept.ok) {
    dialogs_.warn(QStringLiteral("Change Font"),
                  QStringLiteral("The font is used, but packs cannot find it again:\n%1")
                      .arg(QString::fromStdString(kept.message)));
  }
}

bool DocumentCommands::keepForRecovery(const fs::path& folder) {
  if (!document_.modified()) return false;
  Result kept = createPrivateFolder(folder);
  if (kept.ok) kept = wf::savePack(document_.workspace(), folder / "recovery.wsc");
  // Samples are saved in files of their own, so the pack does not hold them.
  if (kept.ok) kept = saveSamplePack(document_.workspace(), folder / "recovery.wsp");
  // The pack the work belongs to, so that it comes back as that pack.
  if (kept.ok) {
    kept = writeFileAtomically(folder / "recovery.txt", localPath(document_.fileName()).string());
  }
  return kept.ok;
}

void DocumentCommands::offerRecovery(const fs::path& folder) {
  const fs::path pack = folder / "recovery.wsc";
  std::error_code ec;
  if (!fs::is_regular_file(pack, ec)) return;
  const FileContents name = readWholeFile(folder / "recovery.txt");
  // The pack the work came from: it is restored as that pack, its music, fonts and pictures
  // found beside it as before. Work never saved stays untitled.
  const fs::path original = name.ok ? fs::path(name.bytes) : fs::path();
  const bool named = original.is_absolute();
  const QString was = named ? displayName(original) : QStringLiteral("an untitled workspace");
  const UserDialogs::Kept answer = dialogs_.askRestore(
      QStringLiteral("Wobbleforge was ended before the changes to %1 were saved. Restore them? "
                     "Later keeps them for the next start.")
          .arg(was));
  if (answer == UserDialogs::Kept::kLater) return;
  if (answer == UserDialogs::Kept::kRestore) {
    auto restored = std::make_unique<Workspace>();
    const FileContents bytes = readWholeFile(pack);
    OpenReport report;
    if (bytes.ok) {
      report = openPack(*restored, named ? original : pack, bytes.bytes, {true, std::nullopt});
    } else {
      report.diagnostics.push_back({Diagnostic::Severity::kProblem, 0, bytes.message});
    }
    if (report.ok()) {
      const FileContents samples = readWholeFile(folder / "recovery.wsp");
      const fs::path samplePack = folder / "recovery.wsp";
      // The kept samples, or else the open ones.
      const bool samplesKept = samples.ok && openSamples(*restored, samplePack, samples.bytes).ok();
      document_.replaceWorkspace(std::move(restored),
                                 named ? QFile::decodeName(original.c_str()) : QString(),
                                 {.samples = !samplesKept});
      document_.markModified();
      Q_EMIT scenesChanged();
      regenerateTextures();
      Q_EMIT said(QStringLiteral("Restored the unsaved changes to %1").arg(was));
    } else {
      // Kept for another try: the work is thrown away only when the author says so.
      showReport(displayName(pack), report);
      return;
    }
  }
  fs::remove(pack, ec);
  fs::remove(folder / "recovery.wsp", ec);
  fs::remove(folder / "recovery.txt", ec);
}

bool DocumentCommands::allowLosingSamples() {
  const std::bitset<kSampleSlots>& unsaved = document_.unsavedSamples();
  if (unsaved.none()) return true;
  QStringList numbers;
  for (int s = 0; s < kSampleSlots; ++s) {
    if (unsaved.test(s)) numbers << QString::number(s);
  }
  return dialogs_.confirm(
      QStringLiteral("Quit"),
      QStringLiteral("Sample %1 has changes not saved in a sample file (.wsp or .wsm); the pack "
                     "does not hold samples. Quit anyway?")
          .arg(numbers.join(QStringLiteral(", "))));
}

}  // namespace wf::app
