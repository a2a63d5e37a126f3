#pragma once
// The Material editor: the current material's three lighting colours with their swatches, the
// specular power, the two multitexturing stages, the height map and depth of landscapes, and the
// name. Every change is written into the material table at once; the 3D view shows it in its next
// frame. Controls carry their ids as object names ("ctl1088").

#include <QWidget>
#include <array>
#include <functional>
#include <utility>
#include <vector>

#include "model/changes.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSlider;

namespace wf {
struct Material;
}

namespace wf::app {

class Document;
class UserDialogs;

class MaterialEditor : public QWidget {
  Q_OBJECT

 public:
  MaterialEditor(Document& document, UserDialogs& dialogs, QWidget* parent = nullptr);

 private:
  // One of the three colours: its swatch and its red, green and blue sliders.
  struct ColourRow {
    QPushButton* swatch;
    std::array<QSlider*, 3> sliders;
  };
  QWidget* buildColours();
  QWidget* buildStages();

  const Material& material() const;
  // Edits of one `field` (a control id) in a row, typing or a drag, are one step of undo.
  void edit(const std::function<void(Material&)>& change, int field = 0);
  void goToMaterial(int material);
  void chooseColour(int row);
  void refill();
  void refillTextureNames();
  QSlider* slider(int id, const QString& tip);
  // A label beside `s` showing its position (0 to 255), kept up to date by refill() too, whose
  // positions are set with the slider's signals blocked.
  QLabel* valueBeside(QSlider* s);

  Document& document_;
  UserDialogs& dialogs_;

  QLineEdit *index_, *name_;
  QPushButton *previous_, *next_, *reset_;
  std::array<ColourRow, 3> colours_{};  // ambient, diffuse, specular
  QSlider *power_, *depth_;
  std::vector<std::pair<QSlider*, QLabel*>> sliderValues_;
  QComboBox *stage1Type_, *stage2Type_, *stage1Texture_, *stage2Texture_, *displaceMap_;
};

}  // namespace wf::app
