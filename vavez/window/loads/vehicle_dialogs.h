#pragma once
// "Obciążenie drogowe" (TFormDrogowe) and "Obciążenie kolejowe" (TFormKolej):
// the road and rail vehicle sets. With a stored set its values are shown
// frozen and only the step and the kind of the further track are free. The
// dialogs collect values; their "OK" hands them to the opener's step.

#include <array>
#include <functional>
#include <memory>
#include <optional>

#include "common/core/user_interface.h"
#include "common/ui/dialog_context.h"
#include "platform/widgets/dialog_base.h"
#include "vavez/loads/vehicle_loads.h"
#include "vavez/window/loads/moving_load_controls.h"

class QCheckBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QToolButton;

namespace tarvo {

struct VehicleDialogRequest {
  ModelKind kind = ModelKind::SpaceFrame;
  double tolerance = 0;                  // m, shown in "Odchyłka wyboru"
  std::optional<TMovingLoadRec> stored;  // the set of <job>.DRU a further track is added to
};

// The parts of the two dialogs that are alike.
class VehicleDialog : public TarvoDialog {
 public:
  TrackChoice track() const;

  QLineEdit* EditOpis;
  std::unique_ptr<UnitEdit> EditObc, EditDyn, EditHam, EditKrok, EditOd;
  QCheckBox* CheckBoxHam;
  QGroupBox* GroupBoxTor;
  QRadioButton *RadioButtonProsty, *RadioButtonLuk;
  std::unique_ptr<ForceModelGroup> model;
  QPushButton* ButtonOK;
  QPushButton* SpeedButtonAnuluj;
  QToolButton* SpeedButtonHelp;

 protected:
  // The captions and hints that differ between the two dialogs.
  struct Texts {
    const char* topic;
    const char* dynamicLabel;
    const char* braking;  // the percentage's default
    const char* stepHint;
    const char* toleranceHint;
    const char* arc;
    const char* okHint;
    ForceModelItems items;
  };
  // The common controls from `top` down.
  VehicleDialog(const DialogContext& context, const VehicleDialogRequest& request, const NumberFormat& format,
                UserInterface& ui, const Texts& texts, int top);
  // The stored set's name, factors and braking shown frozen, its step free.
  void showStoredCommon(const TMovingLoadRec& set);
  void collectCommon(VehicleSetValues& values) const;
  // "OK" runs `step`: a zero spread area and the refusals keep the dialog open.
  void finishWith(SetRefusal refusal);
  void showEvent(QShowEvent* event) override;
  virtual void focusOnActivation() {}

  DialogContext context_;
  VehicleDialogRequest request_;
  NumberFormat format_;
  UserInterface& ui_;
  const char* topic_;
  QWidget* labelOd_;
};

class TFormDrogowe : public VehicleDialog {
 public:
  using Step = std::function<SetRefusal(const RoadValues&, const TrackChoice&)>;
  TFormDrogowe(const DialogContext& context, const VehicleDialogRequest& request, const NumberFormat& format,
               UserInterface& ui, Step ok);

  RoadValues values() const;
  void vehicleClick();
  void ButtonOKClick();

  QGroupBox* GroupBoxPojazd;
  std::array<QRadioButton*, 5> vehicles{};  // in the order of RoadVehicle
  QGroupBox* GroupBoxKlasa;
  std::array<QRadioButton*, 5> classes{};  // A..E
  QCheckBox* CheckBoxTenSam;

 protected:
  void focusOnActivation() override;

 private:
  Step ok_;
};

class TFormKolej : public VehicleDialog {
 public:
  using Step = std::function<SetRefusal(const RailValues&, const TrackChoice&)>;
  TFormKolej(const DialogContext& context, const VehicleDialogRequest& request, const NumberFormat& format,
             UserInterface& ui, Step ok);

  RailValues values() const;
  void ButtonOKClick();

  QGroupBox* GroupBoxKlasa;
  std::array<QRadioButton*, 7> classes{};  // "+3" .. "-3"
  std::unique_ptr<UnitEdit> EditLok, EditWag, EditDp;

 private:
  Step ok_;
};

}  // namespace tarvo
