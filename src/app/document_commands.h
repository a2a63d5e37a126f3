#pragma once
// The editor's commands on the workspace as a whole and on its files: new, open (also a recent
// or dropped pack), save, merge, the single texture, scene, material and font files, textures
// regenerated after a load, the questions before work would be lost, and the work kept when the
// editor is ended by a signal. They ask the user through UserDialogs, so tests answer for the
// user, and change the workspace only through the document.

#include <QObject>
#include <QString>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "app/user_dialogs.h"
#include "base/result.h"
#include "pack/recent_packs.h"
#include "workspace/workspace_files.h"

namespace wf::app {

class Document;
class View3d;

class DocumentCommands : public QObject {
  Q_OBJECT

 public:
  // The recent pack list lives in `configFolder`.
  DocumentCommands(Document& document, UserDialogs& dialogs, View3d& view3d,
                   std::filesystem::path configFolder);

  const RecentPacks& recent() const { return recent_; }

  void newWorkspace();
  // Asks for a pack and opens it (with or without its textures), then lists it as recent.
  void loadPack(bool withTextures);
  // Pack n (1 to 9) of the recent list.
  void openRecent(int n);
  // A pack dropped on the window: asked about unsaved work, opened, listed as recent.
  void openAndRemember(const QString& file);
  // Opens a pack as "Load pack" does once a file is chosen; false when it was not opened.
  bool openPackFile(const QString& file, bool withTextures = true);
  // False when the user cancelled or the pack could not be written.
  bool save(bool askForName);
  void mergePacks();
  // Every texture with commands, with a progress window the user may stop.
  void regenerateTextures();
  // Asks for a file name (with `extension` added when it has none) and writes it.
  void saveWith(const QString& title, const QString& filter, const QString& extension,
                const std::function<Result(const std::filesystem::path&)>& write);
  void loadTexture();
  void loadScene();
  void loadMaterial();
  void changeFont();
  void showReport(const QString& file, const OpenReport& report);

  // False when the user cancelled.
  bool allowLosingChanges(const QString& what);
  // Samples are saved in files of their own: quitting asks about their changes apart.
  bool allowLosingSamples();

  // Keeps the unsaved pack and samples in `folder` (when the editor is ended by a signal), so the
  // next start can offer them back; false when there was nothing to keep or it could not be
  // written.
  bool keepForRecovery(const std::filesystem::path& folder);
  // At start: when `folder` holds work kept by an editor that was ended, asks whether to restore
  // it, as an untitled workspace with unsaved changes. Either way the kept files go.
  void offerRecovery(const std::filesystem::path& folder);

 Q_SIGNALS:
  void scenesChanged();  // the scene count may differ: the Scenes menu is rebuilt
  void recentChanged();
  void said(const QString& message);  // for the status bar

 private:
  void rememberRecent();
  struct ChosenFile {
    QString name;
    std::string bytes;
  };
  // Asks for a file and reads it; nothing when cancelled or unreadable (the user is told why).
  std::optional<ChosenFile> chooseAndRead(const QString& title, const QString& filter);

  Document& document_;
  UserDialogs& dialogs_;
  View3d& view3d_;
  std::filesystem::path configFolder_;
  RecentPacks recent_;
};

}  // namespace wf::app
