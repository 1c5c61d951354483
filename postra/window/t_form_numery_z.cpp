/*
 * Builds and runs the dialog that shows which variable variants make the extremes at one read-out
 * place. The constructor lays out and connects the controls, then FormCreate fills them from
 * form_, which is worked out from the state, the read-out kind and the place. A newly picked
 * component is written to the state, form_ is brought up to date from it, and showForm turns form_
 * into enabled or greyed buttons. The list buttons pass the place on to the listing functions,
 * while newVariant opens a second dialog over this one and reloads the results afterwards.
 */
#include "postra/window/t_form_numery_z.h"

#include <QCheckBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

#include "platform/widgets/form_controls.h"
#include "platform/widgets/link_button.h"
#include "platform/widgets/numeric_edit.h"
#include "postra/core/combination/variant_choice.h"
#include "postra/window/readout_windows.h"
#include "postra/window/t_form_nowy.h"

namespace tarvo {

namespace {

// The group " Dla " takes this much of the form's width.
constexpr int kGroupWidth = 64;
// With the group shown, the right panel starts at x = 64 + 4 = 68 and is 330 - 64 - 4 = 262 wide.
// Without it, FormCreate moves the panel to x = 4 and narrows the form to 266.
constexpr int kWidth = 330, kHeight = 176;

}  // namespace

// The state and the context are held by reference and must outlive the form; the place is moved in
// and belongs to it. FormCreate has to come last, because it sets texts, visibility and positions
// of controls created here.
TFormNumeryZ::TFormNumeryZ(ResultsState& state, ResultsContext& context, ReadoutKind kind, GoverningPlace place,
                           QWidget* owner)
    : TarvoDialog(owner), state_(state), context_(context), kind_(kind), place_(std::move(place)) {
  setObjectName("FormNumeryZ");
  setWindowTitle("Numery zmiennych");
  applyDialogColour(context.settings);
  setClientSize(kWidth, kHeight);

  GroupBoxDla = named(new QGroupBox(" Dla ", this), "GroupBoxDla", {6, 4, kGroupWidth - 10, 164});
  static constexpr const char* kNames[] = {"RadioButtonX",  "RadioButtonY",  "RadioButtonZ",
                                           "RadioButtonXx", "RadioButtonYy", "RadioButtonZz"};
  // The reference to the array slot lets the assignment below fill the member itself. The handler
  // gets i + 1, so slot 0 reports component 1 and slot 5 reports component 6.
  for (int i = 0; i < 6; ++i) {
    auto*& radio = RadioButtons[static_cast<std::size_t>(i)];
    radio = named(new QRadioButton(GroupBoxDla), kNames[i], {4, 18 + 23 * i, kGroupWidth - 16, 20});
    connect(radio, &QRadioButton::clicked, this, [this, i] { RadioButtonClick(i + 1); });
  }
  Bevel = named(new QFrame(this), "Bevel", {kGroupWidth, 6, 2, 164});
  Bevel->setFrameShape(QFrame::VLine);
  Bevel->setFrameShadow(QFrame::Sunken);
  PanelRight = named(new QWidget(this), "PanelRight", {kGroupWidth + 4, 0, kWidth - kGroupWidth - 4, kHeight});

  namedLabel(PanelRight, "LabelMax", "MAX", {14, 8, 100, 18});
  namedLabel(PanelRight, "LabelMin", "MIN", {136, 8, 100, 18});
  // The links stand in two columns, maximum at x = 10 and minimum at x = 132. A width of 116 ends
  // the first column at 126, so a longer caption has only 6 pixels to grow into.
  auto link = [this](const char* name, const char* caption, int x, int y) {
    auto* b = new LinkButton(PanelRight, name, utf8(caption));
    b->setGeometry(x, y, 116, 22);
    return b;
  };
  SpeedButtonMax = link("SpeedButtonMax", "Lista wariantów", 10, 28);
  SpeedButtonWarMax = link("SpeedButtonWarMax", "Lista wartości", 10, 52);
  SpeedButtonNowyMax = link("SpeedButtonNowyMax", "Nowy wariant", 10, 76);
  SpeedButtonMin = link("SpeedButtonMin", "Lista wariantów", 132, 28);
  SpeedButtonWarMin = link("SpeedButtonWarMin", "Lista wartości", 132, 52);
  SpeedButtonNowyMin = link("SpeedButtonNowyMin", "Nowy wariant", 132, 76);

  CheckBoxNie = named(new QCheckBox("Nie", PanelRight), "CheckBoxNie", {14, 108, 46, 20});
  namedLabel(PanelRight, "LabelPokazuj", "pokazuj", {60, 110, 56, 18});
  namedLabel(PanelRight, "LabelTegoOkna", "tego okna", {116, 110, 80, 18});
  ButtonOK = namedButton(PanelRight, "ButtonOK", "OK", {14, 138, 90, 28});
  SpeedButtonHelp = linkButton(PanelRight, "SpeedButtonHelp", "?");
  SpeedButtonHelp->setGeometry(220, 142, 24, 22);

  connect(SpeedButtonMax, &QToolButton::clicked, this, [this] { LabelListaMaxClick(); });
  connect(SpeedButtonMin, &QToolButton::clicked, this, [this] { LabelListaMinClick(); });
  connect(SpeedButtonWarMax, &QToolButton::clicked, this, [this] { LabelWarMaxClick(); });
  connect(SpeedButtonWarMin, &QToolButton::clicked, this, [this] { LabelWarMinClick(); });
  connect(SpeedButtonNowyMax, &QToolButton::clicked, this, [this] { LabelNowyMaxClick(); });
  connect(SpeedButtonNowyMin, &QToolButton::clicked, this, [this] { LabelNowyMinClick(); });
  connect(CheckBoxNie, &QCheckBox::clicked, this, [this] { CheckBoxNieClick(); });
  connect(ButtonOK, &QPushButton::clicked, this, [this] { ButtonOKClick(); });
  connect(SpeedButtonHelp, &QToolButton::clicked, this, [this] { SpeedButtonHelpClick(); });
  FormCreate();
}

// Runs once, from the constructor: the shift to the left below is relative, so a second call would
// move the panel again.
void TFormNumeryZ::FormCreate() {
  context_.view.repaint();
  form_ = ComponentChoice(state_, kind_, place_);
  for (std::size_t i = 0; i < 6; ++i) {
    RadioButtons[i]->setText(QString::fromStdString(form_.captions[i]));
    RadioButtons[i]->setVisible(form_.shown[i]);
  }
  const int choice = state_.later.ComponentChoice;
  // ComponentChoice counts from 1 and the array from 0, so choice 3 ticks RadioButtons[2]; a
  // choice of 0 ticks nothing and must not reach the index. Ticking from code does not emit
  // clicked, so RadioButtonClick does not run here.
  if (form_.groupShown && choice >= 1) RadioButtons[static_cast<std::size_t>(choice - 1)]->setChecked(true);
  GroupBoxDla->setVisible(form_.groupShown);
  if (!form_.groupShown) {
    Bevel->move(Bevel->x() - kGroupWidth, Bevel->y());
    PanelRight->move(PanelRight->x() - kGroupWidth, PanelRight->y());
    setClientSize(kWidth - kGroupWidth, kHeight);
  }
  showForm();
}

// Both list links of an extreme share one condition. The link for a new variant also goes grey
// once this form has added a variant from that extreme, and stays so when another component is
// picked.
void TFormNumeryZ::showForm() {
  SpeedButtonMax->setEnabled(form_.listsMax);
  SpeedButtonWarMax->setEnabled(form_.listsMax);
  SpeedButtonNowyMax->setEnabled(form_.newMax && !newMaxDone_);
  SpeedButtonMin->setEnabled(form_.listsMin);
  SpeedButtonWarMin->setEnabled(form_.listsMin);
  SpeedButtonNowyMin->setEnabled(form_.newMin && !newMinDone_);
}

// The choice has to be stored first, since the buttons are then decided from the state; showForm
// only copies the result from form_ to the controls.
void TFormNumeryZ::RadioButtonClick(int component) {
  state_.later.ComponentChoice = static_cast<std::uint8_t>(component);
  enableGoverningButtons(state_, place_, form_);
  showForm();
}

void TFormNumeryZ::LabelListaMaxClick() {
  RunningLink running(SpeedButtonMax);
  ListGoverningVariants(state_, context_, place_, Extreme::Maximum);
}

void TFormNumeryZ::LabelListaMinClick() {
  RunningLink running(SpeedButtonMin);
  ListGoverningVariants(state_, context_, place_, Extreme::Minimum);
}

void TFormNumeryZ::LabelWarMaxClick() {
  RunningLink running(SpeedButtonWarMax);
  ListGoverningValues(state_, context_, kind_, place_, Extreme::Maximum);
}

void TFormNumeryZ::LabelWarMinClick() {
  RunningLink running(SpeedButtonWarMin);
  ListGoverningValues(state_, context_, kind_, place_, Extreme::Minimum);
}

void TFormNumeryZ::LabelNowyMaxClick() { newVariant(Extreme::Maximum, SpeedButtonNowyMax); }
void TFormNumeryZ::LabelNowyMinClick() { newVariant(Extreme::Minimum, SpeedButtonNowyMin); }

// Opens the added variant dialog already filled with the variants and factors that make the given
// extreme, then returns to the envelope. Whether a variant was really added is read from the job
// header, not from the dialog's result.
void TFormNumeryZ::newVariant(Extreme extreme, LinkButton* button) {
  RunningLink running(button);
  const std::int32_t added = state_.JobHeader.addedVariantCount;
  // The new variant gets the number after the last one: with 5 variants present, number 6 is
  // defined.
  state_.DefinedVariant = state_.variantCount() + 1;
  const NewGoverningVariant v = newGoverningVariant(state_, kind_, place_, extreme);
  {
    TFormNowy nowy(state_, context_, v.factors == NewVariantFactors::PlateDeflections, this);
    nowy.LabelAll->hide();
    nowy.LabelWybrane->hide();
    nowy.EditWybrane->hide();
    if (!v.description.empty()) nowy.EditOpis->setText(utf8(v.description));
    nowy.FormActivate();
    const auto& names = state_.variants.VariantNames;
    // Variant numbers count from 1, so number 3 takes names[2] and gives the line "3." followed by
    // that name. A number without a stored name still gets its line, with the name left empty.
    for (const std::int32_t n : v.components) {
      const auto i = static_cast<std::size_t>(n - 1);
      nowy.ListBox->addItem(QString::number(n) + "." + QString::fromStdString(i < names.size() ? names[i] : ""));
    }
    QRadioButton* factors = nowy.RadioButtonChar;
    if (v.factors == NewVariantFactors::DesignPlus) factors = nowy.RadioButtonOblPlus;
    if (v.factors == NewVariantFactors::DesignMinus) factors = nowy.RadioButtonOblMinus;
    if (v.factors == NewVariantFactors::PlateDeflections) factors = nowy.RadioButtonUgiecia;
    // Checking the button from code emits no clicked signal, so the handler is called by hand
    // below, after the list has been filled.
    factors->setChecked(true);
    nowy.RadioButtonCharClick();  // every entry rewritten with the checked factors
    nowy.GroupBoxMnozniki->show();
    (void)showAtDialogPlace(state_, nowy);
  }
  // Variant 0 stands for the envelope. It is selected again and reloaded even when the dialog was
  // cancelled.
  state_.variants.CurrentVariant[0] = 0;
  (void)reloadVariant(state_, context_);
  // An unchanged count means nothing was added, and the link stays available for another try.
  if (state_.JobHeader.addedVariantCount != added) {
    (extreme == Extreme::Maximum ? newMaxDone_ : newMinDone_) = true;
    showForm();
  }
}

// Returns a reference into the stored options, so the caller can read and flip the flag of this
// read-out kind in place. Subgrade leaves the switch and is served by the last return.
bool& TFormNumeryZ::variableVariantsFlag() {
  ReadoutOptionsSet& o = state_.later.readoutOptions;
  switch (kind_) {
    case ReadoutKind::Displacements: return o.deflections.variableVariants;
    case ReadoutKind::Forces: return o.forces.variableVariants;
    case ReadoutKind::Stresses: return o.stresses.variableVariants;
    case ReadoutKind::Reactions: return o.reactions.variableVariants;
    case ReadoutKind::Subgrade: break;
  }
  return o.subgrade.variableVariants;
}

// Flips the stored flag instead of copying the tick, so a second click restores the earlier value.
void TFormNumeryZ::CheckBoxNieClick() {
  variableVariantsFlag() = !variableVariantsFlag();
  // The force read-out takes the flag from its menu item.
  if (kind_ == ReadoutKind::Forces)
    state_.resultMenus.item(ResultMenu::Forces, ModeItem::WarZmienne).checked = variableVariantsFlag();
}

// The read-out that opened the dialog stays on the picture with its label
// and its "Stare odczyty", as a read-out without the dialog does.
void TFormNumeryZ::ButtonOKClick() { closeWith(ModalResult::OK); }

void TFormNumeryZ::SpeedButtonHelpClick() { context_.view.showPrompterTopic("Numery zmiennych", true); }

// Does nothing when no read-out kind is active or there is no place for it. The caption replaces
// the title set by the constructor.
void showGoverningVariantsDialog(ResultsState& state, ResultsContext& context, const std::string& caption,
                                 QWidget* owner) {
  const auto kind = activeReadoutKind(state);
  if (!kind) return;
  auto place = governingPlaceOf(state, context.ui, *kind);
  if (!place) return;
  TFormNumeryZ form(state, context, *kind, std::move(*place), owner);
  form.setWindowTitle(utf8(caption));
  (void)showAtDialogPlace(state, form);
}

}  // namespace tarvo
