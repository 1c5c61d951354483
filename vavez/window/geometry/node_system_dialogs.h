#pragma once
// The dialogs of the nodal systems and imperfections: "Węzłowe układy wsp."
// (direction nodes or a turn about one global axis), "Opis imperfekcji"
// (type, axes and the three values) and "Skala" (the magnification of the
// drawn imperfections).

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "common/core/number_format.h"
#include "common/core/user_interface.h"
#include "jobfiles/codes.h"
#include "jobfiles/geometry_records.h"
#include "platform/core/settings.h"
#include "platform/widgets/dialog_base.h"
#include "platform/widgets/numeric_edit.h"
#include "vavez/geometry/nodal_systems.h"

class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QToolButton;

namespace tarvo {

class TFormUkladWez : public TarvoDialog {
 public:
  TFormUkladWez(ModelKind kind, const NumberFormat& format, const Settings* colours, QWidget* owner = nullptr);

  void RadioButtonClick();
  void ButtonOKClick();
  // What "OK" gave; nothing after "Anuluj".
  const std::optional<NodalSystemChoice>& choice() const { return choice_; }

  QRadioButton *RadioButtonWezel, *RadioButtonX, *RadioButtonY, *RadioButtonZ;
  std::array<NumericEdit*, 3> edits{};
  std::array<UpDown*, 3> upDowns{};
  NumericEdit *EditX, *EditY, *EditZ;
  UpDown *UpDownX, *UpDownY, *UpDownZ;
  QLabel* Label1;
  QToolButton* SpeedButtonHelp;
  QPushButton *SpeedButtonAnuluj, *ButtonOK;

 private:
  NumberFormat format_;
  std::optional<NodalSystemChoice> choice_;
};

class TFormImper : public TarvoDialog {
 public:
  // The template and the unit are rewritten on "OK" only.
  TFormImper(TImperfectionRec& tmpl, std::string& unit, ModelKind kind, UserInterface& ui,
             const Settings* colours, QWidget* owner = nullptr);

  void RadioButtonTypeClick();
  void RadioButtonAxesClick();
  void ButtonOKClick();

  QGroupBox *GroupBoxTyp, *GroupBoxUklad, *GroupBoxWartosci;
  QRadioButton *RadioButtonWektor, *RadioButtonOdPionu, *RadioButtonWygiecie, *RadioButtonMimosrod;
  QRadioButton *RadioButtonGl, *RadioButtonBel, *RadioButtonLok;
  QLabel *LabelX, *LabelY, *LabelZ;
  NumericEdit *EditX, *EditY, *EditZ;
  UpDown *UpDownX, *UpDownY, *UpDownZ;
  QToolButton* SpeedButtonHelp;
  QPushButton *SpeedButtonAnuluj, *ButtonOK;

 private:
  QString shown(double value) const;
  void resetEdits();
  TImperfectionRec& tmpl_;
  std::string& unit_;
  std::string shownUnit_;
  ModelKind kind_;
  UserInterface& ui_;
};

}  // namespace tarvo
