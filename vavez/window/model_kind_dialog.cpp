#include "vavez/window/model_kind_dialog.h"

#include <QAction>
#include <QGroupBox>
#include <algorithm>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

#include "vavez/window/main_window.h"
#include "platform/widgets/form_controls.h"

namespace tarvo {

namespace {

constexpr int kProjectionXY = 3;


}  // namespace

TFormZmienTypR::TFormZmienTypR(const ModelKindChoices& choices, QWidget* owner)
    : TarvoDialog(owner),
      kinds_{ModelKind::PlaneTruss, ModelKind::SpaceTruss, ModelKind::PlaneFrame, ModelKind::Grillage,
             ModelKind::SpaceFrame, ModelKind::Solid},
      preselected_(choices.selected) {
  setObjectName("FormZmienTypR");
  setWindowTitle("Model: " + utf8(choices.word));
  setClientSize(220, 226);
  GroupBoxNa = named(new QGroupBox(utf8(" zmień na "), this), "GroupBoxNa", {8, 6, 204, 176});
  int top = 22;
  for (ModelKind kind : kinds_) {
    const bool solid = kind == ModelKind::Solid;
    auto* button = new QRadioButton(solid ? QString("Solidus") : utf8(modelKindButtonCaption(kind)), GroupBoxNa);
    button->setObjectName(QString("RadioButton%1").arg(static_cast<int>(kind)));
    button->setGeometry(16, top, 180, 22);
    const bool offered = std::find(choices.offered.begin(), choices.offered.end(), kind) != choices.offered.end();
    button->setVisible(solid || offered);
    button->setEnabled(!solid);
    button->setChecked(kind == choices.selected);
    RadioButtons.push_back(button);
    top += 25;
  }
  SpeedButtonHelp = named(new QToolButton(this), "SpeedButtonHelp", {8, 192, 26, 26});
  SpeedButtonHelp->setText("?");
  SpeedButtonHelp->setToolTip("Porada");
  connectHelpButton(SpeedButtonHelp);
  ButtonAnuluj = namedButton(this, "ButtonAnuluj", "Anuluj", {42, 192, 80, 26});
  ButtonOK = namedButton(this, "ButtonOK", "OK", {130, 192, 80, 26});
  ButtonOK->setToolTip("Zamykanie okna");
  ButtonOK->setDefault(true);
  connect(ButtonAnuluj, &QPushButton::clicked, this, [this] { closeWith(ModalResult::Abort); });
  connect(ButtonOK, &QPushButton::clicked, this, [this] { closeWith(ModalResult::OK); });
}

ModelKind TFormZmienTypR::selectedKind() const {
  for (std::size_t i = 0; i < RadioButtons.size(); ++i)
    if (RadioButtons[i]->isChecked() && RadioButtons[i]->isVisibleTo(this) && RadioButtons[i]->isEnabled())
      return kinds_[i];
  return preselected_;
}

void TFormZmienTypR::showEvent(QShowEvent* event) {
  TarvoDialog::showEvent(event);
  if (onActivate) onActivate();
}

void TFormDane::ZmienModelClick() {
  const auto choices = modelKindChoices(store.modelKind());
  if (!choices) return;
  EnableMainButtons(false, false);
  TFormZmienTypR dialog(*choices, this);
  dialog.applyDialogColour(settings_);
  dialog.onActivate = [this] {
    if (QAction* item = menuItem(MenuItem::PokazSuflera); item && item->isChecked())
      showPrompterTopic(PrompterMode::Automatic, "Zmiana modelu");
  };
  dialog.setHelpHandler([this] { showPrompterTopic(PrompterMode::OnRequest, "Zmiana modelu"); });
  if (dialog.showModalAt(dialogPlace) == ModalResult::OK) {
    // The change turns the constraint files on disk: the tables in memory
    // go there first.
    Status s = state.propertyServices.FlushStructureLists ? state.propertyServices.FlushStructureLists() : Status::ok();
    if (s) s = ChangeModelKind(store, dialog.selectedKind());
    if (!s) {
      showError(ui_, s.message());
    } else {
      ui_.showMessage({std::string(kTitleWarning), "Sprawdź przekroje", "podparcie i obciążenie",
                       std::string(kButtonOK), ""});
      setWindowTitle(utf8(modelKindCaption(store.header.kind())) + ";  Zadanie: " +
                     QString::fromStdString(store.job.base().string()) + ";  Temat: " +
                     QString::fromStdString(store.header.title));
      projectAndCentre();
      redraw();
    }
  }
  EnableMainButtons(true, true);
}

void TFormDane::OfferPlaneJobConversion() {
  if (!isOldPlaneJob(store.header)) return;
  if (ui_.showMessage({std::string(kTitleQuestion), "Zadanie w starej postaci", "Przenieść do układu XZ?",
                       std::string(kButtonYes), std::string(kButtonNo)})) {
    const Status s = ConvertPlaneJobToXZ(store);
    if (s) {
      projectAndCentre();
      redraw();
      return;
    }
    // Nothing was changed; the job is shown as it stands.
    showError(ui_, s.message());
  }
  showInformation(ui_, "Zadania NIE WOLNO zmieniać");
  SetViewDirection(store.header, ViewDirectionKind::Projection, kProjectionXY);
  projectAndCentre();
  redraw();
}

}  // namespace tarvo
