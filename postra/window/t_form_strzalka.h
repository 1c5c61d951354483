#pragma once
// "Strzałka ugięcia" (TFormStrzalka): the sag of the picked segment from
// its chord as a diagram, in a chosen direction; listed in the list window
// or put on the clipboard as a picture.

#include <QImage>
#include <QWidget>
#include <array>

#include "platform/widgets/dialog_base.h"
#include "postra/core/readouts/deflection_arrow.h"

class QPushButton;
class QRadioButton;
class QToolButton;

namespace tarvo {

class TFormStrzalka : public TarvoDialog {
 public:
  TFormStrzalka(ResultsState& state, ResultsContext& context, QWidget* owner = nullptr);

  void FormActivate();
  // X, Y, Z, y`, z`, "Max".
  void RadioButtonClick(ArrowAxis axis);
  void LabelListaClick();
  void SpeedButtonSchowekClick();
  void SpeedButtonHelpClick();
  // The picture the clipboard gets: 570 x 146 whatever the dialog's size.
  QImage clipboardPicture() const;

  const DeflectionArrow& arrow() const { return arrow_; }

  std::array<QRadioButton*, 6> RadioButtons{};  // RadioButtonX .. RadioButtonMax
  QWidget* PaintBoxStrz;
  QToolButton* LabelLista;
  QToolButton* SpeedButtonSchowek;
  QToolButton* SpeedButtonHelp;
  QPushButton* ButtonOK;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  class PaintBox;
  ResultsState& state_;
  ResultsContext& context_;
  DeflectionArrow arrow_;
  bool activated_ = false;
};

}  // namespace tarvo
