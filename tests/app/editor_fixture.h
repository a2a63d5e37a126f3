#pragma once
// The whole editor on a fresh workspace, its dialogs answered by a script: what window tests that
// drive the main window start from.

#include <QApplication>
#include <QTemporaryDir>
#include <QTest>
#include <filesystem>
#include <memory>

#include "app/document.h"
#include "app/main_window.h"
#include "app/scripted_dialogs.h"
#include "audio/sound_system.h"
#include "render/gl_device.h"

namespace wf::app {

class EditorFixture : public QObject {
 protected:
  std::unique_ptr<QTemporaryDir> temporary_;
  std::filesystem::path folder_;
  std::unique_ptr<Device> device_;
  audio::SoundSystem sound_ = audio::SoundSystem::open();
  std::unique_ptr<Document> document_;
  std::unique_ptr<ScriptedDialogs> dialogs_;
  std::unique_ptr<MainWindow> window_;

  // The editor shown and active, as the user's is (shortcuts reach only such a window); an
  // empty string, or why it could not start.
  QString openEditor(QSize size) {
    temporary_ = std::make_unique<QTemporaryDir>();
    folder_ = temporary_->path().toStdString();
    Outcome<std::unique_ptr<Device>> device = createGlDevice();
    if (!device.ok) return QString::fromStdString(device.message);
    device_ = std::move(device.value);
    document_ = std::make_unique<Document>(std::make_unique<Workspace>(), folder_ / "undo");
    dialogs_ = std::make_unique<ScriptedDialogs>();
    window_ =
        std::make_unique<MainWindow>(*document_, *device_, sound_, *dialogs_, folder_ / "config");
    window_->resize(size);
    window_->show();
    QApplication::setActiveWindow(window_.get());
    if (!QTest::qWaitForWindowActive(window_.get())) return QStringLiteral("never active");
    return {};
  }
  void closeEditor() {
    window_.reset();
    document_.reset();
    device_.reset();
    temporary_.reset();
  }
};

}  // namespace wf::app
