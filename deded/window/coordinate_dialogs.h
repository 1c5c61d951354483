#pragma once
// The dialogs of the sketch's points: `TFormWpisz` types a point while a
// polygon is drawn without the grid, `TFormOdczyt` chooses how picked
// points change and `TFormDodaj` takes the one value of that change.

#include "deded/engine/arbitrary_figures.h"
#include "deded/window/small_dialogs.h"

class QLabel;
class QPushButton;
class QToolButton;

namespace tarvo::deded {

class RadioGroup;

class TFormWpisz : public TarvoDialog {
 public:
  TFormWpisz(const Settings& settings, EntryMode mode, EntryAxes axes, TypedPoint preset, QWidget* owner = nullptr);
  NumericEdit *EditX, *EditY;
  QToolButton *SpeedButtonX, *SpeedButtonY;
  RadioGroup *RadioGroupSposob, *RadioGroupUklad;
  QPushButton* ButtonOK;
  QToolButton* SpeedButtonAnuluj;
  // Names the edits after the two groups and rewrites EditY's unit.
  void groupsChanged();
  EntryMode mode() const;
  EntryAxes axes() const;
  TypedPoint typed() const;
};

class TFormDodaj : public TarvoDialog {
 public:
  TFormDodaj(const Settings& settings, QWidget* owner = nullptr);
  QLabel* Label1;
  NumericEdit* Edit1;
  UpDown* UpDown1;
  QPushButton* ButtonOK;
  QToolButton* SpeedButtonAnuluj;
};

class TFormOdczyt : public TarvoDialog {
 public:
  // `single`: one point picked; the means preset the "set" buttons.
  TFormOdczyt(const Settings& settings, bool single, double meanX, double meanY, QWidget* owner = nullptr);
  QToolButton *SpeedButtonWspX, *SpeedButtonWspY, *SpeedButtonDodajX, *SpeedButtonDodajY, *SpeedButtonAnuluj;
  CoordinateChange kind() const { return kind_; }
  double value() const { return value_; }
  DialogPlace ValuePosition;

 private:
  void openValue(QToolButton* button, const char* caption, const char* label, const QString& preset,
                 CoordinateChange kind);
  const Settings& settings_;
  CoordinateChange kind_ = CoordinateChange::None;
  double value_ = 0;
};

// The whole-number clean-up of an edit before its up-down steps it.
QString wholeNumberText(const QString& text);

}  // namespace tarvo::deded
