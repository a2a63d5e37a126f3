#pragma once
// SIGINT, SIGTERM and SIGHUP (a terminal's Ctrl+C, a logout, a shutdown) turned into a signal of
// the event loop, so the editor can keep the author's unsaved work before it ends: the handler only
// writes a byte into a pipe that the loop watches.

#include <QObject>
#include <QSocketNotifier>
#include <memory>

namespace wf::app {

class QuitSignals : public QObject {
  Q_OBJECT

 public:
  explicit QuitSignals(QObject* parent = nullptr);
  ~QuitSignals() override;

 Q_SIGNALS:
  void quitRequested();

 private:
  std::unique_ptr<QSocketNotifier> notifier_;
};

}  // namespace wf::app
