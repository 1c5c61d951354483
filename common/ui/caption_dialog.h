#pragma once
// "Podpis rysunku": the caption of a figure (an optional prefix and running
// number in front of the title), its target (printer, file or clipboard), the
// file kind, name and folder, and the resolution of a picture. The editor and
// the results program both show it before a figure.

#include <filesystem>
#include <functional>
#include <string>

#include "common/core/picture_settings.h"
#include "common/core/user_interface.h"
#include "platform/core/settings.h"
#include "platform/widgets/dialog_base.h"
#include "platform/widgets/drop_down_list.h"
#include "platform/widgets/numeric_edit.h"

class QCheckBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QToolButton;

namespace tarvo {

// The prompter topic of the dialog's "?".
inline constexpr const char* kCaptionTopic = "Podpis rysunku";

// Nothing here is owned; everything outlives the dialog.
struct CaptionDialogContext {
  PictureSettings& picture;
  Settings& settings;          // DRUKARKA "DoPliku" and "Rozdzielczosc"
  UserInterface& ui;           // the file-exists question, conversion errors
  std::filesystem::path jobFolder;  // the folder of pictures until one is chosen
  bool legendShown = false;    // "Rastry" is offered only beside the legend
  DialogPlace* place = nullptr;  // the custom resolution opens 100 pixels off it
  std::function<void()> help;    // "?": the prompter topic "Podpis rysunku"
  // The custom resolution's word for a height above 4000; empty: its own.
  std::string tallPictureMessage;
};

class TFormPodpis : public TarvoDialog {
 public:
  TFormPodpis(QWidget* owner, CaptionDialogContext context);

  void RadioButtonDrukClick();  // the target layout, for all three targets
  void CheckBoxPoczClick();
  void CheckBoxNumerClick();
  void UpDownNumerClick(UpDownButton button);
  void EditPoczKeyPress(char& key);
  void EditNumerKeyPress(char& key);
  void EditOpisKeyPress(char& key);
  void EditPlikKeyPress(char& key);
  void RadioButtonPCXClick();
  void LabelMiejsceClick();
  void LabelPodgladClick();
  void ComboBoxRozdClick();
  void ButtonOkClick();
  void SpeedButtonAnulujClick();

  // After "OK": the caption, number, prefix, switches and target, as the
  // picture command takes them. False (with the conversion error shown)
  // when the number is not an integer.
  bool takeChoices(PictureSettings& picture) const;

  QLineEdit* EditOpis;
  QCheckBox* CheckBoxPocz;
  QLineEdit* EditPocz;
  QCheckBox* CheckBoxNumer;
  NumericEdit* EditNumer;
  UpDown* UpDownNumer;
  QCheckBox* CheckBoxSeria;
  QRadioButton* RadioButtonDruk;
  QRadioButton* RadioButtonPlik;
  QRadioButton* RadioButtonSchowek;
  DropDownList* ComboBoxRozd;
  QCheckBox* CheckBoxCzB;
  QCheckBox* CheckBoxKolor;
  QGroupBox* GroupBoxPlik;
  QLineEdit* EditPlik;
  QRadioButton* RadioButtonPCX;
  QRadioButton* RadioButtonBMP;
  QToolButton* LabelMiejsce;
  QLabel* LabelPCX;
  QToolButton* LabelPodglad;
  QFrame* Bevel1;
  QFrame* Bevel2;
  QPushButton* ButtonOk;
  QPushButton* SpeedButtonAnuluj;
  QToolButton* SpeedButtonHelp;

 private:
  void rebuildCaption();
  std::filesystem::path picturePath() const;

  CaptionDialogContext context_;
  int fullHeight_ = 0;
  std::string lastPrefix_;  // the prefix the caption was last built with
};

}  // namespace tarvo
