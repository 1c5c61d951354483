#pragma once
// The small dialog in which one line of text is edited: the job's title, a
// group's name, and in the results program the description of a forces file.
// It only shows the text and gives it back; the opener decides what the text
// becomes.

#include <QLineEdit>
#include <string>

#include "platform/widgets/dialog_base.h"
#include "platform/widgets/enter_aware.h"

class QPushButton;

namespace tarvo {

inline constexpr const char* kJobTitleCaption = "Słowny opis zadania";

class TFormOpis : public TarvoDialog {
 public:
  explicit TFormOpis(QWidget* owner = nullptr);

  void ButtonOkClick() { closeWith(ModalResult::OK); }
  void SpeedButtonAnulujClick() { closeWith(ModalResult::Abort); }

  EnterAware<QLineEdit>* EditOpis;  // Enter acts as "OK"
  QPushButton* ButtonOk;
  QPushButton* SpeedButtonAnuluj;
};

// Opens the dialog at `place` under `caption` with `text` (UTF-8) in its
// edit; on "OK" `text` takes the edit and the result is true. The closing
// position goes back into `place` in every case. With `settings` the dialog
// takes the suite's dialog colour.
bool editOneLineText(QWidget* owner, DialogPlace& place, const QString& caption, std::string& text,
                     const Settings* settings = nullptr);

}  // namespace tarvo
