#pragma once
// The Sample generator window: the current sample's command list, the operation list, seven
// parameter rows, the waveform of the selected command's stage, "Play" from memory, and the
// sample files (.wsp, .wsm, .wav, .slog). Controls carry their ids as object names ("ctl1028").

#include <QImage>
#include <QWidget>
#include <array>
#include <filesystem>
#include <functional>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QSlider;

#include "base/result.h"
#include "samplegen/sample_store.h"

namespace wf {
namespace audio {
class SamplePreview;
}
}  // namespace wf

namespace wf::app {

class Document;
class UserDialogs;

class SampleWindow : public QWidget {
  Q_OBJECT

 public:
  // The waveform view's size: W columns and 2H rows, at most 65,536 pixels.
  static constexpr int kViewWidth = 320;
  static constexpr int kViewHalfHeight = 56;

  // `preview` is null when no sound output could be had.
  SampleWindow(Document& document, UserDialogs& dialogs, audio::SamplePreview* preview,
               QWidget* parent = nullptr);

  const QImage& waveform() const { return waveform_; }
  int zoom() const { return zoom_; }
  int scroll() const { return scroll_; }

 private:
  struct ParameterRow {
    QLabel* label;
    QSlider* slider;
    QPushButton *minus, *plus;
    QLineEdit* edit;
  };
  QWidget* buildNavigation();
  QWidget* buildParameters();
  QWidget* buildFiles();

  const SampleGenerator& samples() const;
  // The selected command, or -1 when the selection names none (an empty sample, or the place
  // after the last command once it was deleted).
  int selectedCommand() const;
  // An edit of the current sample, which runs what it changed.
  void edit(const std::function<void(SampleGenerator&)>& change);
  void goToSample(int sample);
  void selectPosition(int position);
  void chooseOperation(int opcode);
  void setParameter(int k, int value);
  void runAll();
  void play();

  void refresh();
  void refreshList();
  void showParameters();
  void redraw();

  // False when cancelled or not written (the user was told why).
  bool saveFile(const QString& title, const QString& filter, const QString& extension,
                const QString& suggested,
                const std::function<Result(const std::filesystem::path&)>& write);
  void loadFile(const QString& title, const QString& filter);

  Document& document_;
  UserDialogs& dialogs_;
  audio::SamplePreview* preview_;
  QLineEdit* number_ = nullptr;
  QListWidget* operations_ = nullptr;
  QListWidget* commands_ = nullptr;
  QLabel* operationName_ = nullptr;
  QLabel* view_ = nullptr;
  QLabel* status_ = nullptr;
  QSlider *scrollSlider_ = nullptr, *zoomSlider_ = nullptr;
  std::array<ParameterRow, kSampleParams> rows_{};
  QImage waveform_;
  int scroll_ = 0;
  int zoom_ = 256;
  // The command a single click on an operation replaced, so that the double click that follows
  // (which adds that operation as a new command) gives it back.
  struct {
    int stage = -1;
    SampleCommand command;
  } beforeClick_;
};

}  // namespace wf::app
