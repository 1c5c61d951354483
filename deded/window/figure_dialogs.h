#pragma once
// The dialogs that make the figures of the arbitrary page: "Nowa figura"
// (`TFormDowolna`) and one small dialog per shape for its dimensions. The
// shape dialogs share their edits' rules: digits and a decimal mark only,
// an empty or zero text on Enter becomes "1", and an up-down steps the
// whole number by its step, never below its minimum.

#include <functional>
#include <vector>

#include "deded/engine/arbitrary_figures.h"
#include "deded/window/small_dialogs.h"

class QCheckBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QToolButton;

namespace tarvo::deded {

class RadioGroup;

// The last dimensions of each shape and the polygon's drawing parameters;
// every dialog opens with them.
struct ShapeDimensions {
  double HexagonSide = 100;
  double RectangleWidth = 100, RectangleHeight = 100;
  double TriangleBase = 100, TriangleHeight = 86.6, TriangleAngle = 60;
  int TriangleKind = 0;
  double CircleRadius = 100, CircleAngle = 60, SegmentHeight = 0;
  double DrawingAreaHeight = 100, DrawingGridStep = 5;
  bool DrawingGrid = true;
};

// A dimension edit of a shape dialog with its label and up-down.
struct ShapeEdit {
  QLabel* label = nullptr;
  NumericEdit* edit = nullptr;
  UpDown* upDown = nullptr;
  int step = 10, minimum = 10;
  const char* suffix = " mm";
  std::function<void()> leave;  // the edit's leave rule, run by the up-down too
  std::function<void()> enter;  // where Enter goes
};

// What the shape dialogs have in common: "OK" closes with OK, "Anuluj"
// with Abort, and their edits.
class ShapeDialog : public TarvoDialog {
 public:
  ShapeDialog(const Settings& settings, const char* caption, QWidget* owner);
  QPushButton* ButtonOK;
  QToolButton* SpeedButtonAnuluj;
  double valueOf(const NumericEdit* edit) const;
  void setValue(NumericEdit* edit, double value, const char* suffix) const;
  // The up-down of `edit` pressed.
  void step(NumericEdit* edit, bool up);

 protected:
  NumericEdit* addEdit(const char* name, const char* label, int top, ShapeEdit rules);
  bool eventFilter(QObject* watched, QEvent* event) override;
  ShapeEdit* rulesOf(const QObject* edit);
  std::vector<ShapeEdit> edits_;
};

class TFormLamana : public ShapeDialog {
 public:
  TFormLamana(const Settings& settings, const ShapeDimensions& start, QWidget* owner = nullptr);
  NumericEdit *EditObszar, *EditSiatka;
  QCheckBox* CheckBoxSiatka;
  void CheckBoxSiatkaClick();
  // The change rule of either edit; both values stay positive.
  void editChanged();
  double areaHeight() const { return areaHeight_; }
  double gridStep() const { return gridStep_; }

 private:
  double areaHeight_, gridStep_;
};

class TFormSzesc : public ShapeDialog {
 public:
  TFormSzesc(const Settings& settings, const ShapeDimensions& start, QWidget* owner = nullptr);
  NumericEdit* EditBok;
};

class TFormProstokat : public ShapeDialog {
 public:
  TFormProstokat(const Settings& settings, const ShapeDimensions& start, QWidget* owner = nullptr);
  NumericEdit *EditSzer, *EditWys;
};

class TFormTrojkat : public ShapeDialog {
 public:
  TFormTrojkat(const Settings& settings, const ShapeDimensions& start, QWidget* owner = nullptr);
  NumericEdit *EditPodstawa, *EditWysokosc, *EditKat;
  RadioGroup* RadioGroupTrojkat;
  void RadioGroupTrojkatClick();
  void EditPodstawaExit();
  void EditWysokoscExit();
  void EditKatExit();

 private:
  void enableAngle(bool enabled);
};

enum class CircleShape { Circle, HalfCircle, Sector, Segment };

class TFormKolo : public ShapeDialog {
 public:
  TFormKolo(const Settings& settings, const ShapeDimensions& start, CircleShape shape, QWidget* owner = nullptr);
  NumericEdit *EditPromien, *EditKat, *EditWys;
  void EditPromienExit();
  void EditKatExit();
  void EditWysExit();
};

// "Nowa figura": a shape button opens its dialog and on OK builds the
// figure into `figure`; "Wielokąt" prepares drawing instead.
class TFormDowolna : public TarvoDialog {
 public:
  TFormDowolna(const Settings& settings, ShapeDimensions& dimensions, TSectionFileRec& figure, QWidget* owner = nullptr);
  QToolButton *SpeedButtonWielokat, *SpeedButtonSzesc, *SpeedButtonProstokat, *SpeedButtonTrojkat,
      *SpeedButtonKolo, *SpeedButtonPolkole, *SpeedButtonWycinek, *SpeedButtonOdcinek, *SpeedButtonAnuluj;
  QRadioButton *RadioButtonZew, *RadioButtonWew;
  // Where the shape dialogs open.
  DialogPlace ShapeDialogPosition;
  // "Wielokąt" confirmed: the figure is to be drawn.
  bool drawingRequested() const { return drawing_; }
  FigureSide side() const;

 private:
  void openShape(QToolButton* button, const std::function<bool()>& run);
  const Settings& settings_;
  ShapeDimensions& dimensions_;
  TSectionFileRec& figure_;
  bool drawing_ = false;
};

}  // namespace tarvo::deded
