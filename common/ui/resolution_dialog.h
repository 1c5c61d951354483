#pragma once
// "Rozdzielczość": the size in pixels of a picture of the custom resolution.
// The caller fills both edits, places the dialog and reads them after "OK".

#include <string>

#include "common/core/user_interface.h"
#include "platform/widgets/dialog_base.h"
#include "platform/widgets/numeric_edit.h"

class QPushButton;

namespace tarvo {

inline constexpr int kLargestPictureWidth = 6000;
inline constexpr int kLargestPictureHeight = 4000;

class TFormRozdziel : public TarvoDialog {
 public:
  // The user interface is not owned and outlives the dialog.
  TFormRozdziel(QWidget* owner, UserInterface& ui);

  void EditPoziomKeyPress(NumericEdit& edit, char& key);
  // Closes with OK when both sizes are inside their limits; otherwise tells
  // the first fault and resets its edit.
  void ButtonOKClick();
  void SpeedButtonAnulujClick() { closeWith(ModalResult::Abort); }

  // Said when the height is above kLargestPictureHeight; the results
  // program names the vertical size.
  std::string tallMessage = "Rozdzielczość większa od 4000";

  NumericEdit* EditPoziom;  // the width
  NumericEdit* EditPion;    // the height
  QPushButton* ButtonOK;
  QPushButton* SpeedButtonAnuluj;

 private:
  UserInterface& ui_;
};

}  // namespace tarvo
