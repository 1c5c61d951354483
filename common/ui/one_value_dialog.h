#pragma once
// The small dialog that asks for one number: a label, one edit, "OK" and
// "Anuluj". Its own purpose is the pick tolerance; the editor and the
// results program open it re-captioned for masses, numbers to search for,
// lengths and moduli, set the label and the edit before showing it and read
// the edit after "OK". What its edit accepts is the opener's choice, so the
// dialog reads no program's state.

#include <QString>
#include <functional>

#include "platform/widgets/dialog_base.h"

class QLabel;
class QPushButton;
class QToolButton;

namespace tarvo {

class NumericEdit;

struct OneValueOptions {
  bool allowMinus = false;       // temperatures may be negative
  bool appendKgOnEnter = false;  // a mass: Enter writes its unit before "OK"
};

class TFormOdchylka : public TarvoDialog {
 public:
  // `settings` (dialog colour) may be null.
  TFormOdchylka(const Settings* settings, OneValueOptions options, QWidget* owner = nullptr);

  void EditOdchylkaKeyPress(char& key);
  void ButtonOKClick();
  void SpeedButtonAnulujClick();

  // Run by "Anuluj" before the dialog closes: the opener disabled the main
  // buttons and they come back.
  std::function<void()> onCancel;

  QLabel* Label1;
  NumericEdit* EditOdchylka;
  QPushButton* ButtonOK;
  QToolButton* SpeedButtonAnuluj;

 private:
  void FormCreate(const Settings* settings);
  OneValueOptions options_;
};

}  // namespace tarvo
