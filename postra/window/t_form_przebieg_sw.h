#pragma once
// "Przebiegi sił wewnętrznych" / "Przebiegi naprężeń [MPa]"
// (TFormPrzebiegSW): the course of every force or stress component along
// the picked chain of bars, one row above the other, read at a clicked or
// typed place, listed, and put on the output picture as an inset.

#include <QImage>
#include <functional>

#include "platform/widgets/dialog_base.h"
#include "postra/core/state/results_state.h"

class QCheckBox;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace tarvo {

class TFormPrzebiegSW : public TarvoDialog {
 public:
  TFormPrzebiegSW(ResultsState& state, ResultsContext& context, QWidget* owner = nullptr);

  void FormActivate();
  void CheckBoxSkalaClick();
  void SpeedButtonMaxClick();
  void LabelListaClick();
  // A key typed into EditX (Enter reads out).
  void EditXKeyPress(char& key);
  void UpDownXClick(bool up);
  void SpeedButtonCzytajClick();
  void SpeedButtonRysClick();
  void SpeedButtonHelpClick();
  void PaintBoxSWMouseUp(int x);
  void PaintBoxSWMouseMove(int x);

  // The diagram as the paint box shows it, with the read-out line.
  QImage diagramPicture() const;
  // The last read-out: the place and the values of the rows, as written.
  double readoutPlace() const { return readoutPlace_; }
  const std::vector<std::string>& readoutTexts() const { return readoutTexts_; }

  // "Rysuj" puts the picture out through this (the main window's output).
  std::function<void()> savePicture;

  QWidget* Panel1;
  QWidget* PaintBoxSW;
  QCheckBox* CheckBoxSkala;
  QToolButton* SpeedButtonMax;
  QToolButton* SpeedButtonLista;
  QLineEdit* EditX;
  QToolButton* UpDownXUp;
  QToolButton* UpDownXDown;
  QToolButton* SpeedButtonOdczyt;
  QToolButton* SpeedButtonRys;
  QPushButton* ButtonOK;
  QToolButton* SpeedButtonHelp;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  class PaintBox;
  void paintDiagram(QPaintDevice& device) const;
  void layOut(int panelWidth);
  void ShowCourseReadout(int x, double place);
  std::string placeText(double place) const;

  ResultsState& state_;
  ResultsContext& context_;
  std::vector<CourseRow> rows_;
  int readoutX_ = -1;
  double readoutPlace_ = 0;
  std::vector<std::string> readoutTexts_;
  bool activated_ = false;
};

}  // namespace tarvo
