/*
 * Builds three modal forms and hands back what was picked as an optional value. The constructors
 * create the controls and connect the buttons, while the result stays empty until ButtonOKClick
 * fills it just before closing, so after Anuluj the accessor still returns nothing. In the rule
 * form a click on a radio button, and in the node list a double click on a line, takes the same
 * path as OK. The radius form keeps its number as text with the unit and reads it back when an
 * arrow or OK needs it.
 */
#include "vavez/window/geometry/node_join_dialogs.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <algorithm>

#include "common/core/number_text.h"
#include "common/ui/numeric_keys.h"
#include "platform/widgets/form_controls.h"
#include "common/ui/metre_edits.h"

namespace tarvo {

namespace {

constexpr double kRadiusStep = 0.01;  // m, also the smallest radius the up-down gives

// The hint may be null, as for the help buttons and the Anuluj of the node list; the button then
// gets no tooltip.
QToolButton* speedButton(QWidget* parent, const char* name, const char* caption, const QRect& geometry,
                         const char* hint = nullptr) {
  auto* b = named(new QToolButton(parent), name, geometry);
  b->setText(utf8(caption));
  if (hint) b->setToolTip(utf8(hint));
  return b;
}

}  // namespace

TFormRazemWez::TFormRazemWez(JoinRule rule, const Settings* settings, QWidget* owner) : TarvoDialog(owner) {
  setObjectName("FormRazemWez");
  setWindowTitle(utf8("Łączenie węzłów"));
  if (settings) applyDialogColour(*settings);
  setClientSize(224, 292);
  GroupBox1 = named(new QGroupBox(this), "GroupBox1", {8, 4, 208, 208});
  // The position in both tables is the numeric value of JoinRule. The constructor checks the
  // button at the index of the incoming rule and ButtonOKClick casts the checked index back, so an
  // entry inserted here without the same change in the enum would shift the later rules.
  const char* names[] = {"RadioButtonSr",   "RadioButtonPrzec", "RadioButtonGora", "RadioButtonDol",
                         "RadioButtonLewy", "RadioButtonPrawy", "RadioButtonWsp",  "RadioButtonNumer"};
  const char* captions[] = {"Średnie z wybranych", "Przecięcie krawędzi", "Do najwyższego",      "Do najniższego",
                            "Do lewego",           "Do prawego",          "Pytaj o współrzędne", "Pytaj o numer"};
  for (std::size_t i = 0; i < RadioButtons.size(); ++i) {
    // Rows are 24 px apart from y = 12: the eighth button starts at 12 + 24 * 7 = 180 and ends at
    // 200, still inside the 208 px box.
    RadioButtons[i] = edits::radio(GroupBox1, names[i], captions[i], {10, 12 + 24 * static_cast<int>(i), 190, 20});
    // A click on a rule is its "OK".
    connect(RadioButtons[i], &QRadioButton::clicked, this, [this] { ButtonOKClick(); });
  }
  RadioButtonSr = RadioButtons[0];
  RadioButtonPrzec = RadioButtons[1];
  RadioButtonGora = RadioButtons[2];
  RadioButtonDol = RadioButtons[3];
  RadioButtonLewy = RadioButtons[4];
  RadioButtonPrawy = RadioButtons[5];
  RadioButtonWsp = RadioButtons[6];
  RadioButtonNumer = RadioButtons[7];
  // setChecked emits no clicked signal, so preselecting a rule does not close the form through the
  // connection made above.
  RadioButtons[static_cast<std::size_t>(rule)]->setChecked(true);
  CheckBoxPytaj = edits::checkBox(this, "CheckBoxPytaj", "Nie pytaj więcej", {16, 220, 190, 20});
  SpeedButtonHelp = speedButton(this, "SpeedButtonHelp", "?", {8, 256, 26, 26});
  connectHelpButton(SpeedButtonHelp);
  SpeedButtonAnuluj = speedButton(this, "SpeedButtonAnuluj", "Anuluj", {56, 256, 72, 26}, "Zamknij okna bez dalszych działań");
  ButtonOK = namedButton(this, "ButtonOK", "OK", {136, 256, 80, 26});
  ButtonOK->setToolTip(utf8("Wybór węzłów"));
  connect(SpeedButtonAnuluj, &QToolButton::clicked, this, [this] { closeWith(ModalResult::Abort); });
  connect(ButtonOK, &QPushButton::clicked, this, [this] { ButtonOKClick(); });
}

void TFormRazemWez::ButtonOKClick() {
  // Radio buttons under one parent exclude each other, so the first checked one is the only one.
  // Should none be checked, index 0, the average, is taken.
  const auto it = std::find_if(RadioButtons.begin(), RadioButtons.end(), [](QRadioButton* r) { return r->isChecked(); });
  JoinRuleChoice c;
  c.rule = static_cast<JoinRule>(it == RadioButtons.end() ? 0 : it - RadioButtons.begin());
  // A click on a rule closes the form at once, so this tick counts only if it was set before that
  // click.
  c.dontAskAgain = CheckBoxPytaj->isChecked();
  choice_ = c;
  closeWith(ModalResult::OK);
}

TFormRazemAuto::TFormRazemAuto(double radius, const Settings* settings, QWidget* owner) : TarvoDialog(owner) {
  setObjectName("FormRazemAuto");
  setWindowTitle(utf8("Razem węzły "));
  if (settings) applyDialogColour(*settings);
  setClientSize(216, 150);
  Label1 = namedLabel(this, "Label1", "Promień", {8, 8, 80, 16});
  Label2 = namedLabel(this, "Label2", "sąsiedztwa", {8, 24, 80, 16});
  EditPromien = edits::numericEdit(this, "EditPromien", {92, 12, 96, 22},
                                   utf8(FormatReal(RealMode::Variable, 4, radius, 4, format_) + " m"),
                                   "Wielkość okręgu sąsiedztwa");
  UpDownPr = named(new UpDown(this), "UpDownPr", {188, 12, 16, 22});
  UpDownPr->setClickHandler([this](UpDownButton b) { UpDownPrClick(b); });
  GroupBox1 = named(new QGroupBox(utf8(" Miejsce "), this), "GroupBox1", {8, 44, 200, 64});
  RadioButtonSr = edits::radio(GroupBox1, "RadioButtonSr", "Średnie", {10, 16, 120, 20});
  RadioButtonSr->setChecked(true);
  RadioButtonPier = edits::radio(GroupBox1, "RadioButtonPier", "Pierwszy", {10, 38, 120, 20});
  SpeedButtonHelp = speedButton(this, "SpeedButtonHelp", "?", {8, 116, 26, 26});
  connectHelpButton(SpeedButtonHelp);
  SpeedButtonAnuluj = speedButton(this, "SpeedButtonAnuluj", "Anuluj", {48, 116, 72, 26}, "Zamykanie okna bez dalszych działań");
  ButtonOK = namedButton(this, "ButtonOK", "OK", {128, 116, 80, 26});
  ButtonOK->setToolTip(utf8("Łączenie węzłów"));
  edits::onKeys(EditPromien, kUnsignedRealKeys, ButtonOK,
                [this] { EditPromien->setText(EditPromien->text().trimmed() + " m"); });
  connect(SpeedButtonAnuluj, &QToolButton::clicked, this, [this] { closeWith(ModalResult::Abort); });
  connect(ButtonOK, &QPushButton::clicked, this, [this] { ButtonOKClick(); });
}

void TFormRazemAuto::UpDownPrClick(UpDownButton b) {
  // The floor is applied after the step: 0.02 goes down to 0.01, and a further click gives 0.00,
  // which is raised to 0.01 again. It holds for the arrows alone; OK passes on the number as read
  // from the text.
  const double r = std::max(kRadiusStep, edits::valueOf(EditPromien) + (b == UpDownButton::Up ? kRadiusStep : -kRadiusStep));
  EditPromien->setText(utf8(FormatReal(RealMode::Variable, 4, r, 4, format_) + " m"));
}

void TFormRazemAuto::ButtonOKClick() {
  choice_ = MergeChoice{edits::valueOf(EditPromien), RadioButtonSr->isChecked()};
  closeWith(ModalResult::OK);
}

TFormNumWezla::TFormNumWezla(const std::vector<std::string>& lines, const Settings* settings, QWidget* owner)
    : TarvoDialog(owner) {
  setObjectName("FormNumWezla");
  setWindowTitle(utf8("Wspólny węzeł"));
  if (settings) applyDialogColour(*settings);
  setClientSize(232, 216);
  ListBox = named(new QListWidget(this), "ListBox", {8, 8, 216, 164});
  // Lines go in unsorted, so the row number equals the index in the caller's vector, which is what
  // chosen() returns.
  for (const std::string& line : lines) ListBox->addItem(utf8(line));
  SpeedButtonHelp = speedButton(this, "SpeedButtonHelp", "?", {8, 182, 26, 26});
  connectHelpButton(SpeedButtonHelp);
  SpeedButtonAnuluj = speedButton(this, "SpeedButtonAnuluj", "Anuluj", {64, 182, 72, 26});
  ButtonOK = namedButton(this, "ButtonOK", "OK", {144, 182, 80, 26});
  connect(ListBox, &QListWidget::itemDoubleClicked, this, [this] { ButtonOKClick(); });
  connect(SpeedButtonAnuluj, &QToolButton::clicked, this, [this] { closeWith(ModalResult::Abort); });
  connect(ButtonOK, &QPushButton::clicked, this, [this] { ButtonOKClick(); });
}

void TFormNumWezla::ButtonOKClick() {
  const int row = ListBox->currentRow();
  // A list can have a current row that is not selected, so both are tested. Without a selection
  // the form still closes with OK, but chosen_ stays empty.
  if (row >= 0 && ListBox->currentItem() && ListBox->currentItem()->isSelected()) chosen_ = static_cast<std::size_t>(row);
  closeWith(ModalResult::OK);
}

}  // namespace tarvo
