#pragma once
// The chart window (TFormWykres): one result quantity over the distance
// along a picked path, or an influence line over the moving load cases.
// Not modal and on top of the main window; the component, the variant, the
// added curves, the mean lines and the division per unit length change the
// data; the chart is listed, printed, saved as BMP or PCX, or copied.

#include <QImage>
#include <QWidget>
#include <functional>

#include "postra/core/state/results_state.h"
#include "postra/picture/chart_picture.h"
#include "postra/picture/results_draw_context.h"

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QPushButton;
class QStatusBar;
class QToolButton;

namespace tarvo {

// The list's heading of the positions of an influence line.
inline constexpr const char* kPositionHeading = "Poz.";

class PrinterLink;

class TFormWykres : public QWidget {
 public:
  TFormWykres(ResultsState& state, ResultsContext& context, QWidget* owner);
  ~TFormWykres() override;

  void FormCreate();
  void ComboBoxSkladChange();
  void ComboBoxWarChange();
  void CheckBoxSkladClick();
  void CheckBoxWarClick();
  void CheckBoxSredClick();
  void CheckBoxJednClick();
  void CheckBoxOpisClick();
  void SpeedButtonListaClick();
  void SpeedButtonRysujClick();
  void SpeedButtonHelpClick();
  void ButtonOKClick();
  // The end of the sketch frame's placing: the output of the chart.
  void PaintBoxMouseUp(int x, int y);
  void PaintBoxMouseMove(int x, int y);
  // The data changed outside (a further pick): titles and picture anew.
  void chartChanged();

  // `OutputChart` after the caption dialog took its choices.
  void OutputChart();
  // `SaveChartBitmap`: the chart of the caption's size into the file or
  // onto the clipboard.
  void SaveChartBitmap();
  // The chart drawn for a target into a picture of that size.
  QImage chartPicture(int width, int height, OutputTarget target);

  const ChartGeometry& geometry() const { return geometry_; }
  const ChartTitles& titles() const { return titles_; }

  // The printer and the clipboard; the program's own unless replaced.
  PrinterLink* printer = nullptr;
  std::function<void(const QImage&)> clipboard;
  // True: the caption dialog is skipped and the output takes PictureCaption.
  bool captionChosen = false;

  QFrame* PanelRys;
  QWidget* PaintBox;
  QLabel* LabelSklad;
  QComboBox* ComboBoxSklad;
  QCheckBox* CheckBoxSklad;
  QLabel* LabelWar;
  QComboBox* ComboBoxWar;
  QCheckBox* CheckBoxWar;
  QCheckBox* CheckBoxSred;
  QCheckBox* CheckBoxJedn;
  QCheckBox* CheckBoxOpis;
  QToolButton* SpeedButtonLista;
  QToolButton* SpeedButtonRysuj;
  QToolButton* SpeedButtonHelp;
  QPushButton* ButtonOK;
  QStatusBar* StatusBar;

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  class ChartBox;
  void ArrangeControls();
  void SetChartTitles();
  void RebuildChartData();
  void addCurvesClick(QCheckBox* box, QCheckBox* other, QComboBox* otherList, std::string firstLabel);
  void fillComponents();
  void fillVariants();
  void redraw();
  void printChart();

  ResultsState& state_;
  ResultsContext& context_;
  ChartTitles titles_;
  ChartGeometry geometry_;
  ChartSketchFrame sketch_;
  int chartPenWidth_ = 2;
  std::vector<ChartComponentItem> components_;
  bool filling_ = false;
  bool closing_ = false;
};

}  // namespace tarvo
