#pragma once
// The dialog TFormOpisSym ("Stopnie swobody"): the components removed at the
// nodes of the next pick, with presets of symmetry and antisymmetry about
// the coordinate planes and the boxes and presets the model kind offers.
// Built on demand, shown modally and read after "OK".

#include <array>

#include "jobfiles/codes.h"
#include "jobfiles/support_records.h"
#include "vavez/window/properties/material_dialogs.h"

class QCheckBox;
class QGroupBox;
class QPushButton;
class QToolButton;

namespace tarvo {

class TFormOpisSym : public MaterialDialogBase {
 public:
  TFormOpisSym(const MaterialDialogContext& context, ModelKind kind, const ComponentFlags& components);
  // The boxes ticked among those shown.
  ComponentFlags answer() const;

  // A preset sets the six boxes only.
  void setBoxes(const ComponentFlags& components);

  QGroupBox* GroupBoxOdebrany;
  std::array<QCheckBox*, 6> boxes{};  // CheckBoxX, CheckBoxY, CheckBoxZ, CheckBoxXx, CheckBoxYy, CheckBoxZz
  QGroupBox* GroupBoxSymetria;
  QToolButton* SpeedButtonX;
  QToolButton* SpeedButtonY;
  QToolButton* SpeedButtonZ;
  QGroupBox* GroupBoxAntysymetria;
  QToolButton* SpeedButtonYZ;
  QToolButton* SpeedButtonXZ;
  QToolButton* SpeedButtonXY;
  QToolButton* SpeedButtonHelp;
  QToolButton* SpeedButtonAnuluj;
  QPushButton* ButtonOK;

 private:
  void FormCreate(ModelKind kind);
};

}  // namespace tarvo
