#pragma once
// The material dialogs: the report (offer and show modes), any isotropic
// material, the materials database, concrete and timber by design code.
// Each is built on demand, shown modally and read after "OK"; the material
// commands decide what a record means for the job.

#include <QString>
#include <functional>
#include <optional>
#include <vector>

#include "common/core/number_format.h"
#include "common/ui/dialog_context.h"
#include "platform/widgets/dialog_base.h"
#include "vavez/properties/material_classes.h"
#include "vavez/properties/material_window.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QToolButton;

namespace tarvo {

class NumericEdit;

// The flat button ("Anuluj", "?") and the "OK" button (not the default
// button: Enter belongs to the edits) of the property dialogs.
QToolButton* flatButton(QWidget* parent, const char* name, const char* caption, const QRect& geometry);
QPushButton* okButton(QWidget* parent, const QRect& geometry);

struct MaterialDialogContext : DialogContext {
  NumberFormat format;  // of the values shown
};

// The two radio buttons every material dialog ends with.
struct OfferButtons {
  QRadioButton* RadioButtonNowy = nullptr;
  QRadioButton* RadioButtonStary = nullptr;
  void build(QWidget* parent, int top, const char* oldCaption, const char* newCaption);
  void set(const OfferRadios& radios);
  OfferChoice choice() const;
};

// A dialog that shows the description of its topic behind "?" and, unless
// told otherwise, the prompter topic once on activation.
class MaterialDialogBase : public TarvoDialog {
 protected:
  enum class OnActivation { ShowTopic, Nothing };
  MaterialDialogBase(const MaterialDialogContext& context, const char* topic,
                     OnActivation onActivation = OnActivation::ShowTopic);
  QToolButton* helpButton(const QRect& geometry);
  void showEvent(QShowEvent* event) override;
  MaterialDialogContext context_;

 private:
  QString topic_;
  OnActivation onActivation_;
  bool activated_ = false;
};

class TFormMatZwykly : public MaterialDialogBase {
 public:
  TFormMatZwykly(const MaterialDialogContext& context, const MaterialReport& report);
  std::function<void()> onDraw;  // "Rysuj"

  QListWidget* ListBox1;  // Courier New
  OfferButtons radios;
  QPushButton* ButtonOK;
  QToolButton* SpeedButtonAnuluj;
  QToolButton* SpeedButtonRysuj;
};

class TFormMatInny : public MaterialDialogBase {
 public:
  TFormMatInny(const MaterialDialogContext& context, const OfferRadios& radios);
  // "Dodaj do opisów materiałowych": what the button does with the record.
  std::function<Status(const TMaterialRec&)> addToDatabase;
  TMaterialRec record() const;

  void EditKeyPress(NumericEdit* edit, char& key);
  void SpeedButtonBazaClick();

  QLineEdit* EditOpis;
  NumericEdit* EditE;
  NumericEdit* EditNi;
  NumericEdit* EditGa;
  NumericEdit* EditAl;
  OfferButtons radios;
  QToolButton* SpeedButtonBaza;
  QPushButton* ButtonOK;
  QToolButton* SpeedButtonAnuluj;
};

class TFormBazaMat : public MaterialDialogBase {
 public:
  TFormBazaMat(const MaterialDialogContext& context, const std::vector<TMaterialRec>& cache);
  // "Pokaż opis": the entry's report in show mode.
  std::function<void(const TMaterialRec&)> showEntry;
  // The cached entries still listed, in list order.
  const std::vector<int>& keptRows() const { return rows_; }

  void ListBox1Click();
  void SpeedButtonUsunClick();
  void SpeedButtonOpisClick();

  QListWidget* ListBox1;
  QToolButton* SpeedButtonUsun;
  QToolButton* SpeedButtonOpis;
  QPushButton* ButtonOK;
  QToolButton* SpeedButtonAnuluj;

 private:
  std::vector<TMaterialRec> cache_;  // MaterialsDatabaseCache
  std::vector<int> rows_;            // the cache entry of each line
};

class TFormBeton : public MaterialDialogBase {
 public:
  TFormBeton(const MaterialDialogContext& context, const OfferRadios& radios);
  // Asks E for "Inny": the edit's text after "OK", nothing after "Anuluj".
  std::function<std::optional<QString>()> askFreeModulus;

  void codeClick(ConcreteCode code);
  void UpdateConcreteProperties();
  void EditGKeyPress(char& key);
  OfferedMaterial offered() const;
  ConcreteChoice choiceShown() const { return choice_; }

  std::vector<QRadioButton*> codeButtons;  // RadioButtonEN .. RadioButtonL
  QGroupBox* GroupBox1;
  QComboBox* ComboBoxGat;
  QLabel* LabelKrusz;
  QComboBox* ComboBoxKrusz;
  QLabel* LabelE;
  QLabel* LabelNi;
  NumericEdit* EditG;
  QLabel* LabelAl;
  OfferButtons radios;
  QPushButton* ButtonOK;
  QToolButton* SpeedButtonAnuluj;

 private:
  ConcreteChoice choice_;
  bool filling_ = false;
};

class TFormDrewno : public MaterialDialogBase {
 public:
  TFormDrewno(const MaterialDialogContext& context, const OfferRadios& radios);

  void codeClick(TimberCode code);
  void kindClick(bool glued);
  void UpdateTimberProperties();
  OfferedMaterial offered() const;

  std::vector<QRadioButton*> codeButtons;  // RadioButtonEN, RadioButtonENG, RadioButton00, RadioButton81
  QRadioButton* RadioButtonLite;
  QRadioButton* RadioButtonKlej;
  QComboBox* ComboBoxGat;
  QLabel* LabelE;
  QLabel* LabelG;
  NumericEdit* EditG;
  QLabel* LabelAl;
  OfferButtons radios;
  QPushButton* ButtonOK;
  QToolButton* SpeedButton2;  // "Anuluj"

 private:
  TimberChoice choice_;
  bool filling_ = false;
};

}  // namespace tarvo
