#include "app/intro_size_label.h"

#include <QLocale>
#include <QMetaObject>

#include "app/document.h"
#include "intro/intro_music.h"
#include "pack/intro_build.h"

namespace wf::app {

namespace {
constexpr int kPauseMs = 1500;  // after the last edit
}

IntroSizeLabel::IntroSizeLabel(Document& document, QWidget* parent)
    : QLabel(parent), document_(document) {
  setObjectName(QStringLiteral("introSize"));
  setText(QStringLiteral("intro \u2026"));
  setToolTip(problem_);
  pause_.setSingleShot(true);
  pause_.setInterval(kPauseMs);
  connect(&pause_, &QTimer::timeout, this, &IntroSizeLabel::measure);
  // Only what the intro holds: not the selection, a preview, the view, nor the samples unless the
  // music is made of some of them.
  const Changes shown =
      kEverythingChanged & ~(kSelectionChanged | kPreviewChanged | kViewChanged | kSamplesChanged);
  connect(&document_, &Document::changed, this, [this, shown](Changes changes) {
    const bool soundsOfTheMusic =
        (changes & kSamplesChanged) && !document_.workspace().musicSounds.matches.empty();
    if ((changes & shown) || soundsOfTheMusic) pause_.start();
  });
  pause_.start();
}

IntroSizeLabel::~IntroSizeLabel() {
  // A measure still running is stopped, so closing the window does not wait for it.
  stopping_ = true;
  if (worker_.joinable()) worker_.join();
}

void IntroSizeLabel::measureNow() {
  pause_.stop();
  measure();
}

void IntroSizeLabel::measure() {
  if (building_) {
    again_ = true;
    return;
  }
  if (worker_.joinable()) worker_.join();
  // The sources are made here, from the workspace as it stands; the rest runs on the thread.
  IntroBuild build;
  build.music = intro::introMusicOf(document_.workspace(), document_.packFolder()).bytes;
  build.stop = &stopping_;
  auto sources = std::make_shared<IntroSources>(introSources(document_.workspace(), build.music));
  building_ = true;
  worker_ = std::thread([this, sources, build] {
    // Measured only: nothing is written.
    const Outcome<IntroSize> built = buildIntro(*sources, build, {});
    QMetaObject::invokeMethod(this,
                              [this, ok = built.ok, message = built.message, size = built.value] {
                                building_ = false;
                                show(ok, QString::fromStdString(message), size);
                                if (again_) {
                                  again_ = false;
                                  measure();
                                }
                              });
  });
}

void IntroSizeLabel::show(bool ok, const QString& message, const IntroSize& size) {
  known_ = ok;
  if (!ok) {
    problem_ = message;
    setText(QStringLiteral("intro size unknown"));
    setToolTip(message);
  } else {
    size_ = size;
    const QLocale english(QLocale::English);
    setText(QStringLiteral("intro %1 bytes").arg(english.toString(qulonglong(size.total))));
    QStringList largest;
    for (const IntroPart& p : size.parts) {
      if (p.detail || largest.size() == 5) continue;
      largest << QStringLiteral("%1: %2").arg(QString::fromStdString(p.name),
                                              english.toString(qulonglong(p.packedShare)));
    }
    setToolTip(QStringLiteral("The largest parts of the packed intro:\n") + largest.join('\n'));
  }
  Q_EMIT measured();
}

QString IntroSizeLabel::report() const {
  return known_ ? QString::fromStdString(introSizeText(size_)) : problem_;
}

}  // namespace wf::app
