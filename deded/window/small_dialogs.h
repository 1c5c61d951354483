#pragma once
// The section program's small value dialogs: `TFormZmiana`, up to three
// labelled edits whose caller sets caption, labels and texts; `TFormWartGr`,
// one thickness; `TFormListaGr`, a list of thicknesses to pick from. Each
// takes the section program's dialog colour (key "ZURE") and is placed at
// `DialogPosition` by its caller.

#include <QListWidget>

#include "platform/widgets/dialog_base.h"
#include "platform/widgets/enter_aware.h"
#include "platform/widgets/numeric_edit.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace tarvo::deded {

// The colour rule every dialog of the section program follows.
void applySectionDialogColour(TarvoDialog& dialog, const Settings& settings);

class TFormZmiana : public TarvoDialog {
 public:
  TFormZmiana(const Settings& settings, QWidget* owner = nullptr);
  // The focus to the first visible edit (run when the dialog shows).
  void FormActivate();
  QLabel *Label1, *Label2, *Label3;
  EnterAware<QLineEdit>*Edit1, *Edit2, *Edit3;
  QToolButton* SpeedButtonAnuluj;
  QPushButton* ButtonOK;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void enterIn(int row);
};

class TFormWartGr : public TarvoDialog {
 public:
  TFormWartGr(const Settings& settings, QWidget* owner = nullptr);
  NumericEdit* EditGrubosc;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
};

class TFormListaGr : public TarvoDialog {
 public:
  TFormListaGr(const Settings& settings, QWidget* owner = nullptr);
  QListWidget* ListBox1;
};

}  // namespace tarvo::deded
