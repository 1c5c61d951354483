#include "vavez/window/model_kind_dialog.h"

#include <QAction>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

#include "vavez/window/main_window.h"
#include "platform/widgets/form_controls.h"

namespace tarvo {

namespace {

constexpr int kProjectionXY = 3;

QString utf8(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

}  // namespace

TFormZmianaModelu::TFormZmianaModelu(const ModelKindChoices& choices, QWidget* owner)
    : TarvoDialog(owner), kinds_(choices.offered) {
  setObjectName("FormZmianaModelu");
  setWindowTitle("Model: " + utf8(choices.word));
  const int rows = static_cast<int>(kinds_.size());
  setClientSize(220, 44 + rows * 24);
  int top = 10;
  for (ModelKind kind : kinds_) {
    auto* button = new QRadioButton(utf8(modelKindButtonCaption(kind)), this);
    button->setObjectName(QString("RadioButton%1").arg(static_cast<int>(kind)));
    button->setGeometry(16, top, 190, 22);
    button->setChecked(kind == choices.selected);
    RadioButtons.push_back(button);
    top += 24;
  }
  SpeedButtonHelp = named(new QToolButton(this), "SpeedButtonHelp", {8, top + 6, 26, 26});
  SpeedButtonHelp->setText("?");
  connectHelpButton(SpeedButtonHelp);
  ButtonAnuluj = namedButton(this, "ButtonAnuluj", "Anuluj", {42, top + 6, 80, 26});
  ButtonOK = namedButton(this, "ButtonOK", "OK", {130, top + 6, 80, 26});
  ButtonOK->setDefault(true);
  connect(ButtonAnuluj, &QPushButton::clicked, this, [this] { closeWith(ModalResult::Abort); });
  connect(ButtonOK, &QPushButton::clicked, this, [this] { closeWith(ModalResult::OK); });
}

ModelKind TFormZmianaModelu::selectedKind() const {
  for (std::size_t i = 0; i < RadioButtons.size(); ++i)
    if (RadioButtons[i]->isChecked()) return kinds_[i];
  return kinds_.front();
}

void TFormZmianaModelu::showEvent(QShowEvent* event) {
  TarvoDialog::showEvent(event);
  if (onActivate) onActivate();
}

void TFormDane::ZmienModelClick() {
  const auto choices = modelKindChoices(store.modelKind());
  if (!choices) return;
  EnableMainButtons(false, false);
  TFormZmianaModelu dialog(*choices, this);
  dialog.applyDialogColour(settings_);
  dialog.onActivate = [this] {
    if (QAction* item = menuItem("PokazSuflera"); item && item->isChecked())
      showPrompterTopic(PrompterMode::Automatic, "Zmiana modelu");
  };
  dialog.setHelpHandler([this] { showPrompterTopic(PrompterMode::OnRequest, "Zmiana modelu"); });
  if (dialog.showModalAt(dialogPlace) == ModalResult::OK) {
    if (Status s = ChangeModelKind(store, dialog.selectedKind()); !s) {
      showError(ui_, s.message());
    } else {
      ui_.showMessage({std::string(kTitleWarning), "Sprawdź przekroje", "podparcie i obciążenie",
                       std::string(kButtonOK), ""});
      setWindowTitle(utf8(modelKindCaption(store.header.modelKind)) + ";  Zadanie: " +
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
