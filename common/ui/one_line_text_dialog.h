#pragma once
// The small dialog in which one line of text is edited: the job's title, a
// group's name, and in the results program the description of a forces file.
// It only shows the text and gives it back; the opener decides what the text
// becomes. An opener may also offer a leading text and a number put in
// front of the text, laid out as a figure caption (a group's description in
// the results program).

#include <QLineEdit>
#include <string>

#include "platform/widgets/dialog_base.h"
#include "platform/widgets/enter_aware.h"
#include "platform/widgets/numeric_edit.h"

class QCheckBox;
class QPushButton;

namespace tarvo {

inline constexpr const char* kJobTitleCaption = "Słowny opis zadania";

class TFormOpis : public TarvoDialog {
 public:
  explicit TFormOpis(QWidget* owner = nullptr);

  void ButtonOkClick() { closeWith(ModalResult::OK); }
  void SpeedButtonAnulujClick() { closeWith(ModalResult::Abort); }

  // Shows the leading text and the number below the text (hidden unless
  // asked for), both switched off.
  void showCaptionHead();
  void CheckBoxPoczClick();
  void CheckBoxNumerClick();
  void UpDownNumerClick(UpDownButton button);
  void EditPoczKeyPress(char& key);
  void EditNumerKeyPress(char& key);

  EnterAware<QLineEdit>* EditOpis;  // Enter acts as "OK"
  QPushButton* ButtonOk;
  QPushButton* SpeedButtonAnuluj;
  QCheckBox* CheckBoxPocz;
  QLineEdit* EditPocz;
  QCheckBox* CheckBoxNumer;
  NumericEdit* EditNumer;
  UpDown* UpDownNumer;

 private:
  // With the leading text ticked, the head of the text (the leading text it
  // was built with and a number with its ".") is made anew; a "." of the
  // description itself is kept.
  void ComposeCaption();

  std::string lastPrefix_ = "Rys.";
};

// Opens the dialog at `place` under `caption` with `text` (UTF-8) in its
// edit; on "OK" `text` takes the edit and the result is true. The closing
// position goes back into `place` in every case. With `settings` the dialog
// takes the suite's dialog colour.
bool editOneLineText(QWidget* owner, DialogPlace& place, const QString& caption, std::string& text,
                     const Settings* settings = nullptr);

}  // namespace tarvo
