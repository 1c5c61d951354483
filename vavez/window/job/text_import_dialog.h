#pragma once
// "Czytanie modelu z plików tekstowych": reads a node file and a bar file (a
// plane-element file is only listed), parses them in the chosen layout,
// checks them against each other and the model's plane, lets the user move
// and scale the imported coordinates and appends them to the model on "OK".

#include <filesystem>

#include "common/core/user_interface.h"
#include "platform/core/settings.h"
#include "platform/widgets/dialog_base.h"
#include "platform/widgets/numeric_edit.h"
#include "vavez/core/text_model_import.h"
#include "vavez/state/editor_state.h"

class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;
class QRadioButton;
class QToolButton;

namespace tarvo {

class TFormDane;

class TFormZtxt : public TarvoDialog {
 public:
  // Not owned; outlive the dialog.
  TFormZtxt(EditorState& state, UserInterface& ui, QWidget* owner = nullptr);

  QListWidget *ListBoxWezly, *ListBoxPrety, *ListBoxPlaskie;
  QGroupBox *GroupBoxFormat, *GroupBoxCzytaj, *GroupBoxModel;
  QRadioButton *RadioButtonTexmod, *RadioButton5x, *RadioButton6x;
  QToolButton *SpeedButtonWezly, *SpeedButtonBelki, *SpeedButtonPlaskie;
  QToolButton *SpeedButtonDobreW, *SpeedButtonDobreBelki, *SpeedButtonDobreP, *SpeedButtonDalej;
  QLabel *LabelWezly, *LabelPrety, *LabelPlaskie;
  QLabel *LabelX, *LabelY, *LabelZ;
  QToolButton *SpeedButtonX, *SpeedButtonY, *SpeedButtonZ, *SpeedButton1, *SpeedButton0_0;
  NumericEdit *EditX, *EditY, *EditZ;
  UpDown *UpDownX, *UpDownY, *UpDownZ;
  QToolButton* SpeedButton8;
  QPushButton* SpeedButtonAnuluj;
  QPushButton* ButtonOK;

  // The handlers; the file buttons pick a file and load it.
  void SpeedButtonWezlyClick();
  void SpeedButtonBelkiClick();
  void SpeedButtonPlaskieClick();
  bool loadNodeFile(const std::filesystem::path& path);
  bool loadBarFile(const std::filesystem::path& path);
  bool loadPlaneFile(const std::filesystem::path& path);
  void SpeedButtonDobreWClick();
  void SpeedButtonDobreBelkiClick();
  void SpeedButtonDalejClick();
  void shiftClick(int axis);  // "Do X", "Do Y", "Do Z"
  void SpeedButton1Click();
  void SpeedButton0_0Click();
  void ButtonOKClick();
  void SpeedButtonAnulujClick();

  const TextImport& imported() const { return import_; }

 private:
  TextModelFormat format() const;
  void nodeBarCheck();
  void showRanges(bool fromOrigin);
  bool loadList(QListWidget* list, QLabel* label, const char* word, const std::filesystem::path& path);

  EditorState& state_;
  UserInterface& ui_;
  ModelKind kind_;
  TextImport import_;
  std::filesystem::path nodeFolder_;
  std::filesystem::path startFolder_;
  std::filesystem::path nodeFileName_, barFileName_;
  NumberFormat format_;
};

// ShowTextImportDialog: the dialog over the window's job.
void ShowTextImportDialog(TFormDane& window, Settings& settings, UserInterface& ui);

}  // namespace tarvo
