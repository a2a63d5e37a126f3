#pragma once
// The editor's dialogs answered from a script, for tests that drive windows as a user would.

#include <QStringList>
#include <deque>
#include <memory>

#include "app/user_dialogs.h"

namespace wf::app {

// Answers the dialogs from a script and remembers what was said.
class ScriptedDialogs final : public UserDialogs {
  struct ScriptedProgress final : Progress {
    explicit ScriptedProgress(ScriptedDialogs& owner) : owner(owner) {}
    void show(const QString& label, int, int) override { owner.progressLabels << label; }
    bool stopRequested() override {
      return owner.stopAfter >= 0 && owner.progressLabels.size() >= owner.stopAfter;
    }
    ScriptedDialogs& owner;
  };

 public:
  std::deque<QString> files;
  std::deque<Unsaved> unsavedAnswers;
  bool confirmAnswer = true;
  QStringList warnings, informations, suggestedNames, questions;
  int unsavedQuestions = 0;

  QString openFile(const QString&, const QString&) override { return next(); }
  QString saveFile(const QString&, const QString&, const QString& suggested) override {
    suggestedNames << suggested;
    return next();
  }
  bool confirm(const QString&, const QString& text) override {
    questions << text;
    return confirmAnswer;
  }
  Unsaved askUnsaved(const QString&) override {
    ++unsavedQuestions;
    if (unsavedAnswers.empty()) return Unsaved::kCancel;
    const Unsaved answer = unsavedAnswers.front();
    unsavedAnswers.pop_front();
    return answer;
  }
  Kept askRestore(const QString& text) override {
    questions << text;
    return restoreAnswer;
  }
  Kept restoreAnswer = Kept::kRestore;
  void inform(const QString&, const QString& text) override { informations << text; }
  void warn(const QString&, const QString& text) override { warnings << text; }
  QColor chooseColor(const QString&, const QColor& initial) override {
    offeredColors << initial;
    return colorAnswer;
  }
  QColor colorAnswer;  // invalid: cancelled
  QList<QColor> offeredColors;

  // Long work: every label shown, and Stop pressed once `stopAfter` steps were shown (never when
  // negative).
  int stopAfter = -1;
  QStringList progressLabels;
  std::unique_ptr<Progress> startProgress(const QString&) override {
    return std::make_unique<ScriptedProgress>(*this);
  }

 private:
  QString next() {
    if (files.empty()) return {};
    const QString file = files.front();
    files.pop_front();
    return file;
  }
};

}  // namespace wf::app
