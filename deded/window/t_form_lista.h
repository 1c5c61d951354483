#pragma once
// The results window: every property of the section on three pages beside
// its hatched drawing. The user overwrites values, renames and halves the
// section, takes moments about other axes, and reaches the dimension and
// torsion tools, the clipboard and the printer. Values are edited in the
// section's CurrentProps; nothing is recomputed from the figures.

#include <QLabel>
#include <functional>
#include <map>
#include <string>

#include "deded/engine/results_values.h"
#include "deded/window/results_drawing.h"
#include "deded/window/results_owner.h"
#include "platform/widgets/dialog_base.h"

class QCheckBox;
class QLineEdit;
class QMenu;
class QPushButton;
class QTabWidget;
class QToolButton;
class QWidget;

namespace tarvo::deded {

// A value label: a click opens its edit dialog.
class ValueLabel : public QLabel {
 public:
  using QLabel::QLabel;
  std::function<void()> onClick;

 protected:
  void mousePressEvent(QMouseEvent* event) override;
};

// The picture box: paints the window's picture and hands the mouse on.
class ResultsPaintBox : public QWidget {
 public:
  explicit ResultsPaintBox(QWidget* parent);
  QImage& image() { return image_; }
  std::function<void(Qt::MouseButton, int, int)> onMouseDown, onMouseUp;
  std::function<void(int, int)> onMouseMove;
  // Drawn over the picture (rubber lines, the drag rectangle).
  std::function<void(Canvas&)> overlay;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  QImage image_;
};

class TFormLista : public TarvoDialog {
 public:
  explicit TFormLista(ResultsOwner& owner);
  ~TFormLista() override;

  void FormActivate();
  void PaintBox1Paint();
  // The picture of the paint box on any canvas (tests record it).
  void paintPicture(Canvas& canvas);

  // Value editing.
  void GroupBoxPolaClick();
  void LabelJxClick();
  void GroupBoxWskazClick();
  void GroupBoxObwodyClick();
  void GroupBoxJwClick();
  void LabelStWcxClick();
  void LabelStWcyClick();
  void LabelStWplxClick();
  void LabelStJxClick();
  void LabelStIvyClick();

  void CheckBoxJsClick();
  void EditOpisClick();
  void SpeedButtonPolClick();
  void LabelInnyClick();
  void ButtonListaZamkClick();
  void PageControlListaChange();
  void LabelZapiszClick();

  // Printing and the clipboard.
  void LabelDrukujClick();
  void SpeedButtonSchowekClick();
  // The picture into the next slot of the print job.
  void renderToPrinter();
  // The 800 × 380 clipboard picture.
  QImage clipboardPicture();
  // The same picture on any canvas of that size, its values laid out at
  // `pixelsPerMm` as the printed page lays out its own.
  void drawClipboardPicture(Canvas& canvas, double pixelsPerMm);

  // Dimension and torsion tools.
  void LabelWymiaryClick();
  void LabelSkrClick();
  void PaintBox1MouseDown(Qt::MouseButton button, int x, int y);
  void PaintBox1MouseMove(int x, int y);
  void PaintBox1MouseUp(Qt::MouseButton button, int x, int y);
  void DrawThicknessCallouts(Canvas& canvas);
  bool dimensionMode() const { return dimensionMode_; }

  // The text of a value label by its object name.
  QString valueText(const char* name) const;
  ValueLabel* valueLabel(const char* name) const;
  const UserAxes& userAxes() const { return userAxes_; }
  const CentralMoments& centralMomentsShown() const { return central_; }

  ResultsPaintBox* PaintBox1;
  QTabWidget* PageControlLista;
  QWidget *TabSheetStat, *TabSheetWym, *TabSheetParam;
  QLineEdit* EditOpis;
  QToolButton *SpeedButtonZapisz, *SpeedButtonSchowek, *SpeedButtonDrukuj, *SpeedButtonWymiary, *SpeedButtonSkr,
      *SpeedButtonPol;
  QCheckBox* CheckBoxJs;
  QPushButton* ButtonListaZamk;
  QLabel *LabelInny, *Label41, *Label42, *Label43, *LabelSx, *LabelSy;
  QMenu* PopupMenuWymiar;

 protected:
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  struct EditRow {
    const char* caption;
    const char* from;                    // value label pre-filling the edit
    std::function<void(double)> store;  // into CurrentProps
    bool hidden = false;
  };
  void buildForm();
  void buildStatics();
  void buildDesign();
  void buildGeometry();
  void buildBottomRow();
  ValueLabel* addValue(QWidget* page, const char* caption, const char* name, int x, int y, int captionWidth,
                       const QColor& colour, QLabel** captionLabel = nullptr, int valueWidth = 100);
  void setValue(const char* name, int decimals, const char* unit, double value);
  void fillLabels();
  void fillJtLabels();
  // Whether the figures gave a torsion constant, and whether the label
  // shows the code's value beside a refined one that differs.
  bool torsionComputed() const;
  bool codeTorsionShown() const;
  void setTorsionValue(const char* name, const char* unit, double value);
  void fillHalfLabels();
  bool editValues(const char* caption, const std::vector<EditRow>& rows);
  void refuseNotANumber();
  void fitPicture();
  // Tools.
  void dimensionClick(int x, int y);
  void torsionPress(Qt::MouseButton button, int x, int y);
  void drawOverlay(Canvas& canvas);

  ResultsOwner& owner_;
  ResultsWindowState& results_;
  std::map<std::string, ValueLabel*> values_;
  CentralMoments central_;
  UserAxes userAxes_;
  bool activated_ = false;
  bool DescriptionEdited = false;
  bool clipboardMode_ = false;
  bool printing_ = false;
  // Dimension tool.
  bool dimensionMode_ = false;
  NearestPoint first_, second_;
  bool horizontal_ = true;
  bool dragging_ = false;
  QRect drag_;
  PixelPoint mouse_;
  bool rubberShown_ = false;
};

}  // namespace tarvo::deded
