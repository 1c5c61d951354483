#pragma once
// "Obciążenie ruchome definiowane" (TFormRuchDow): composes a user-defined
// moving-load set of up to 80 forces, or shows a stored one whose further
// track is picked. The dialog collects values; what "OK", "Zapisz" and
// "Czytaj" do with them is its opener's.

#include <QListWidget>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "common/core/user_interface.h"
#include "common/ui/dialog_context.h"
#include "platform/widgets/dialog_base.h"
#include "vavez/loads/moving_sets.h"
#include "vavez/window/loads/moving_load_controls.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QToolButton;

namespace tarvo {

struct UserSetDialogRequest {
  ModelKind kind = ModelKind::SpaceFrame;
  double tolerance = 0;  // m, shown in "Odchyłka wyboru"
  // The stored set whose further track is asked for, shown frozen.
  std::optional<TMovingLoadRec> stored;
  bool trackOnly = false;
};

struct UserSetDialogHooks {
  // "OK": anything but None keeps the dialog open.
  std::function<SetRefusal(const UserSetValues&, const TrackChoice&)> ok;
  std::function<void(const UserSetValues&)> save;       // "Zapisz"
  std::function<std::optional<TMovingLoadRec>()> read;  // "Czytaj": the set read, nothing when none
};

class TFormRuchDow : public TarvoDialog {
 public:
  // `forces` is the list the dialog edits and outlives it.
  TFormRuchDow(const DialogContext& context, const UserSetDialogRequest& request, std::vector<UserForce>& forces,
               UserSetDialogHooks hooks, const NumberFormat& format, UserInterface& ui);

  UserSetValues values() const;
  TrackChoice track() const;
  // The set's values shown (after "Czytaj" too); frozen in the track-only mode.
  void showSet(const TMovingLoadRec& set);

  void SpeedButtonDodajClick();
  void SpeedButtonUsunClick();
  void SpeedButtonZapiszClick();
  void SpeedButtonCzytajClick();
  void CheckBoxHamClick();
  void ButtonOKClick();

  QLineEdit* EditOpis;
  std::unique_ptr<UnitEdit> EditZs, EditXs, EditYs, EditX, EditY, EditObc, EditDyn, EditHam, EditKrok, EditOd;
  QLabel* LabelXs;
  QListWidget* ListBox;
  QToolButton *SpeedButtonDodaj, *SpeedButtonUsun, *SpeedButtonZapisz, *SpeedButtonCzytaj;
  QCheckBox* CheckBoxHam;
  QGroupBox* GroupBoxTor;
  QRadioButton *RadioButtonProsty, *RadioButtonLuk;
  std::unique_ptr<ForceModelGroup> model;
  QPushButton* ButtonOK;
  QPushButton* SpeedButtonAnuluj;
  QToolButton* SpeedButtonHelp;

 protected:
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void refreshList();
  void brakingChanged();

  DialogContext context_;
  UserSetDialogRequest request_;
  std::vector<UserForce>& forces_;
  UserSetDialogHooks hooks_;
  NumberFormat format_;
  UserInterface& ui_;
};

// A line of the force list: "n." then Zs, Xs, Ys, Xr and Yr in columns.
std::string userForceLine(std::size_t index, std::size_t count, const UserForce& force, const NumberFormat& format);

}  // namespace tarvo
