#pragma once
// "Parametry przekrojowe": the constants of a cross-section, typed for a new
// section without outline or shown (and renamed) for an existing one, with
// the outline of a section that has one. Built on demand, shown modally and
// read after "OK"; the section commands decide what the answer means.

#include <QString>
#include <array>
#include <functional>

#include "common/core/number_format.h"
#include "common/core/user_interface.h"
#include "vavez/properties/section_window.h"
#include "vavez/window/properties/material_dialogs.h"

class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace tarvo {

class Canvas;
class NumericEdit;

// The outline magnifications "0x".."10x", "20x", "40x" as a list named
// ComboBoxSkala, showing `scale`; `scaleOf` reads the number of a choice.
QComboBox* magnificationList(QWidget* parent, const QRect& geometry, std::uint8_t scale);
std::uint8_t scaleOf(const QString& text);

class TFormPrzekroj : public MaterialDialogBase {
 public:
  TFormPrzekroj(const MaterialDialogContext& context, const SectionDialogRequest& request, UserInterface& ui);
  // Draws the outline into the picture panel (size in pixels).
  std::function<void(Canvas&, int width, int height)> drawOutline;
  // A new magnification or "Układ": the sketch follows at once.
  std::function<void(std::uint8_t scale)> onScale;
  std::function<void(bool axes)> onAxes;
  // "Rysuj": the main window's picture output of the sketch as it stands.
  std::function<void()> onDraw;

  void ButtonOKClick();
  void SpeedButtonPrzClick();
  void EditKeyPress(NumericEdit* edit, char& key);
  SectionDialogAnswer answer() const;

  QLabel* LabelOpis;
  QLineEdit* EditOpis;
  QGroupBox* GroupBoxPola;
  QGroupBox* GroupBoxMB;
  QLabel* LabelA;
  QLabel* LabelAy;
  QLabel* LabelAz;
  NumericEdit* EditA;
  NumericEdit* EditAy;
  NumericEdit* EditAz;
  NumericEdit* EditJs;
  NumericEdit* EditJy;
  NumericEdit* EditJz;
  QLabel* Label2;  // "Obwód"
  NumericEdit* EditObw;
  QFrame* PanelPrzP;
  QWidget* PaintBoxPrzP;
  QToolButton* SpeedButtonPrz;  // "M"
  QComboBox* ComboBoxSkala;
  QCheckBox* CheckBoxUklad;
  QPushButton* ButtonOK;
  QToolButton* SpeedButtonAnuluj;
  QToolButton* SpeedButtonRys;  // "Rysuj"
  QToolButton* SpeedButtonHelp;

 private:
  NumericEdit* editOf(SectionField field) const;
  const char* unitOf(const NumericEdit* edit) const;
  void layOut();

  SectionDialogRequest request_;
  UserInterface& ui_;
  bool truss_;
  bool filled_ = false;
  bool edited_ = false;
  std::array<bool, kSectionFieldCount> typed_{};
};

}  // namespace tarvo
