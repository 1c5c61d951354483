/*
 * Splits the variants into two tick lists by their attribute and, on OK, turns the ticks into one
 * InfluenceCaseKind per variant in the chart state. The rows carry no variant index: the
 * constructor and ButtonOKClick both walk VariantAttributes from the start and match rows by
 * counting. The attributes must therefore stay unchanged while the dialog is open. Cancel closes
 * without touching the chart state.
 */
#include "postra/window/t_form_linie.h"

#include <QCheckBox>
#include <QListWidget>
#include <QPushButton>
#include <QToolButton>

#include "platform/widgets/form_controls.h"

namespace tarvo {

namespace {

// Variants with other attribute values get no row in either list and leave ButtonOKClick as
// Unused.
constexpr std::uint8_t kFixed = 1, kMoving = 3;

void invertTicks(QListWidget* list) {
  for (int i = 0; i < list->count(); ++i) {
    QListWidgetItem* item = list->item(i);
    item->setCheckState(item->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
  }
}

}  // namespace

TFormLinie::TFormLinie(ResultsState& state, ResultsContext& context, QWidget* owner)
    : TarvoDialog(owner), state_(state), context_(context) {
  setObjectName("FormLinie");
  setWindowTitle(utf8("Linie wpływu"));
  setClientSize(400, 312);
  applyDialogColour(context.settings);
  namedLabel(this, "Label2", "Obciążenia ruchome", {10, 8, 185, 16});
  CheckListBoxZm = named(new QListWidget(this), "CheckListBoxZm", {10, 26, 185, 220});
  namedLabel(this, "Label1", "Obciążenia stałe", {205, 8, 185, 16});
  CheckListBoxSt = named(new QListWidget(this), "CheckListBoxSt", {205, 26, 185, 220});
  SpeedButtonZmien = named(new QToolButton(this), "SpeedButtonZmien", {10, 254, 120, 24});
  SpeedButtonZmien->setText(utf8("Zamień ustalenia"));
  SpeedButtonZmien->setToolTip(utf8("Zamiana wyboru"));
  CheckBoxStale = named(new QCheckBox(utf8("Dodać stałe"), this), "CheckBoxStale", {205, 254, 120, 20});
  CheckBoxStale->setEnabled(false);
  ButtonOK = namedButton(this, "ButtonOK", "OK", {10, 282, 80, 24});
  ButtonOK->setToolTip(utf8("Zamykanie okna i rysowanie linii"));
  SpeedButtonAnuluj = named(new QToolButton(this), "SpeedButtonAnuluj", {100, 282, 80, 24});
  SpeedButtonAnuluj->setText(utf8("Anuluj"));
  SpeedButtonAnuluj->setToolTip(utf8("Zamykanie okna bez dalszych działań"));
  SpeedButtonHelp = named(new QToolButton(this), "SpeedButtonHelp", {190, 282, 26, 24});
  SpeedButtonHelp->setText("?");
  SpeedButtonHelp->setToolTip(utf8("Porada"));

  const auto& attributes = state.variants.VariantAttributes;
  const auto& names = state.variants.VariantNames;
  for (std::size_t v = 0; v < attributes.size(); ++v) {
    // Numbers shown are one-based, and the name list may be shorter than the attributes: index 2
    // without a name gives "3.".
    const QString item = QString::number(v + 1) + "." + utf8(v < names.size() ? names[v] : std::string());
    if (attributes[v] == kFixed) {
      auto* i = new QListWidgetItem(item, CheckListBoxSt);
      // Fixed cases start unticked and moving ones ticked, so pressing OK at once selects the
      // moving cases alone.
      i->setCheckState(Qt::Unchecked);
      CheckBoxStale->setEnabled(true);
    } else if (attributes[v] == kMoving) {
      auto* i = new QListWidgetItem(item, CheckListBoxZm);
      i->setCheckState(Qt::Checked);
    }
  }
  connect(ButtonOK, &QPushButton::clicked, this, [this] { ButtonOKClick(); });
  connect(SpeedButtonZmien, &QToolButton::clicked, this, [this] { SpeedButtonZmienClick(); });
  connect(CheckBoxStale, &QCheckBox::clicked, this, [this] { CheckBoxStaleClick(); });
  connect(SpeedButtonAnuluj, &QToolButton::clicked, this, [this] { closeWith(ModalResult::Cancel); });
  connect(SpeedButtonHelp, &QToolButton::clicked, this, [this] { SpeedButtonHelpClick(); });
}

void TFormLinie::showEvent(QShowEvent* event) {
  TarvoDialog::showEvent(event);
  // The flag keeps a later show of the same dialog from activating it again.
  if (!activated_) FormActivate();
}

void TFormLinie::FormActivate() {
  activated_ = true;
  context_.view.showPrompterTopic("Linia wpływu", false);
}

void TFormLinie::ButtonOKClick() {
  ChartState& chart = state_.later.chart;
  const auto& attributes = state_.variants.VariantAttributes;
  // Resizes to the variant count and wipes the previous choice, so only ticked rows need writing
  // below.
  chart.InfluenceCaseKinds.assign(attributes.size(), InfluenceCaseKind::Unused);
  int fixed = 0, moving = 0;
  for (std::size_t v = 0; v < attributes.size(); ++v) {
    if (attributes[v] == kFixed) {
      // The counter must advance for unticked rows too, or later rows would land on the wrong
      // variant. With attributes 1, 3, 3, 1 the fixed rows 0 and 1 belong to variants 0 and 3, the
      // moving rows to 1 and 2.
      if (QListWidgetItem* i = CheckListBoxSt->item(fixed++); i && i->checkState() == Qt::Checked)
        chart.InfluenceCaseKinds[v] = InfluenceCaseKind::Fixed;
    } else if (attributes[v] == kMoving) {
      if (QListWidgetItem* i = CheckListBoxZm->item(moving++); i && i->checkState() == Qt::Checked)
        chart.InfluenceCaseKinds[v] = InfluenceCaseKind::Moving;
    }
  }
  closeWith(ModalResult::OK);
}

void TFormLinie::SpeedButtonZmienClick() { invertTicks(CheckListBoxZm); }

// Flips each fixed row by itself, so rows ticked by hand become unticked. ButtonOKClick reads the
// rows, not this box.
void TFormLinie::CheckBoxStaleClick() { invertTicks(CheckListBoxSt); }

void TFormLinie::SpeedButtonHelpClick() { context_.view.showPrompterTopic("Linia wpływu", true); }

}  // namespace tarvo
