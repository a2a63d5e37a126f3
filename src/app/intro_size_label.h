#pragma once
// The intro's size in the main window's status bar ("intro 52,842 bytes"), kept up to date while
// the author works: a moment after the last edit the workspace's intro sources are made (quickly,
// here) and the intro is built and measured on a thread of its own, so no edit ever waits for it.
// The figure is the size of the intro "Make intro…" would write; the tooltip names the five
// largest parts, and the whole report is at hand for View → "Intro size…".

#include <QLabel>
#include <QTimer>
#include <atomic>
#include <memory>
#include <thread>

#include "pack/intro_size.h"

namespace wf::app {

class Document;

class IntroSizeLabel : public QLabel {
  Q_OBJECT

 public:
  explicit IntroSizeLabel(Document& document, QWidget* parent = nullptr);
  ~IntroSizeLabel() override;

  // The last measure's report, or why there is none yet.
  QString report() const;
  // A measure of the workspace as it stands now, without waiting for the pause after edits.
  void measureNow();

 Q_SIGNALS:
  void measured();

 private:
  void measure();
  void show(bool ok, const QString& message, const IntroSize& size);

  Document& document_;
  QTimer pause_;
  std::thread worker_;
  std::atomic<bool> building_{false};
  std::atomic<bool> stopping_{false};  // the label is going: a measure running ends at once
  bool again_ = false;                 // the workspace changed while the last measure ran
  bool known_ = false;
  IntroSize size_;
  QString problem_ = QStringLiteral("not measured yet");
};

}  // namespace wf::app
