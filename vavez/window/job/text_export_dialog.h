#pragma once
// "Pliki tekstowe": writes the model's nodes (with the direction points) and
// bars to the text files the import reads back. The rows follow the model
// kind; the texts and choices of the last "OK" in a program run are kept in
// TOstatniZapis and offered again.

#include <filesystem>
#include <string>

#include "common/core/user_interface.h"
#include "platform/core/settings.h"
#include "platform/widgets/dialog_base.h"
#include "vavez/core/model_store.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QToolButton;

namespace tarvo {

class TFormDane;

// What the dialog keeps between its openings in one program run; empty at
// start (no node file path).
struct TOstatniZapis {
  std::string nodePath, barPath, planePath;
  std::string nodeComment, barComment, planeComment;
  std::string coordinate;  // at most 10 characters
  bool plyta = false, tarcza = false, obiekt = false, planeXZ = false, planeYZ = false;
  // A 3D object's plane choice closed the dialog to pick a horizontal
  // fragment; the pick's end opens the dialog again.
  bool planePending = false;
};

// What the dialog reads from the job; the files go to `folder`.
struct TextExportSource {
  ModelStore& store;
  std::string jobName;
  std::filesystem::path folder;
  bool decimalPoint = false;  // CLOSE "Kropka"
};

class TFormPliki : public TarvoDialog {
 public:
  // Not owned; outlive the dialog.
  TFormPliki(const TextExportSource& source, TOstatniZapis& last, UserInterface& ui, QWidget* owner = nullptr);

  QLineEdit *EditWezly, *EditPlikWezly, *EditBelki, *EditPlikBelki, *EditPlyty, *EditPlikPlyty;
  QLabel *LabelBelki, *LabelPlyty;
  QToolButton *SpeedButtonWezly, *SpeedButtonBelki, *SpeedButtonPlyty;
  QGroupBox* GroupBoxRodzaj;
  QRadioButton *RadioButtonRama, *RadioButtonTarcza, *RadioButtonPlyta, *RadioButtonObiekt;
  QToolButton* SpeedButtonHelp;
  QPushButton* SpeedButtonAbort;
  QPushButton* ButtonOK;

  bool barRowShown() const { return barRow_; }
  void ButtonOKClick();
  void RadioButtonRamaClick();
  void RadioButtonPlytaClick();
  // "Zmień miejsce": a name chosen in the save dialog, followed by ".txt".
  void changePlace(QLineEdit* path, const char* title, const char* prefix);

 private:
  void storeState();
  void showRows();

  TextExportSource source_;
  TOstatniZapis& last_;
  UserInterface& ui_;
  bool barRow_ = false, planeRow_ = false;
};

// ShowTextExportDialog: the dialog over the window's job; a plane choice of a
// 3D object starts the pick "Wybierz poziomy fragment" instead.
void ShowTextExportDialog(TFormDane& window, Settings& settings, UserInterface& ui, TOstatniZapis& last);

}  // namespace tarvo
