#include "common/ui/fragment_choice_dialog.h"

#include <QFont>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QToolButton>
#include <algorithm>

#include "common/ui/one_line_text_dialog.h"
#include "platform/widgets/form_controls.h"

namespace tarvo {

namespace {

QToolButton* speedButton(QWidget* parent, const char* name, const char* caption, const char* hint, QRect at) {
  auto* b = named(new QToolButton(parent), name, at);
  b->setText(QString::fromUtf8(caption));
  b->setToolTip(QString::fromUtf8(hint));
  return b;
}

}  // namespace

TFormWyborOsi::TFormWyborOsi(QWidget* owner, FragmentChoice& choice, DialogPlace& textPlace, const Settings* settings)
    : TarvoDialog(owner), choice_(choice), textPlace_(textPlace), settings_(settings) {
  if (settings) applyDialogColour(*settings);
  const bool groups = choice.mode == FragmentChoiceMode::Groups;
  setWindowTitle(QString::fromUtf8(groups ? "Wybór grup elementów" : "Wybór osi i poziomów"));
  setClientSize(360, 260);
  CheckListBox = named(new QListWidget(this), "CheckListBox", {8, 8, 240, 244});
  QFont mono("Courier New");
  mono.setStyleHint(QFont::Monospace);
  mono.setFixedPitch(true);
  CheckListBox->setFont(mono);
  CheckListBox->setToolTip(QString::fromUtf8("Lista osi i poziomów konstrukcyjnych"));
  for (std::size_t i = 0; i < choice.items.size(); ++i) {
    auto* item = new QListWidgetItem(QString::fromStdString(choice.items[i]), CheckListBox);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
    item->setCheckState(i < choice.checks.size() && choice.checks[i] ? Qt::Checked : Qt::Unchecked);
  }
  SpeedButtonNext = speedButton(this, "SpeedButtonNext", "Następna", "Wykór kolejnej osi lub poziomu", {256, 8, 96, 24});
  SpeedButtonNazwa = speedButton(this, "SpeedButtonNazwa", "Zmień nazwę", "Zmiana nazwy wyróznionej osi", {256, 38, 96, 24});
  SpeedButtonNazwa->setEnabled(false);
  SpeedButtonNazwa->setVisible(groups);
  RadioButtonZostaw = named(new QRadioButton(QString::fromUtf8("Zostawić"), this), "RadioButtonZostaw", {258, 80, 94, 20});
  RadioButtonUsun = named(new QRadioButton(QString::fromUtf8("Usunąć"), this), "RadioButtonUsun", {258, 104, 94, 20});
  (choice.keep ? RadioButtonZostaw : RadioButtonUsun)->setChecked(true);
  ButtonOK = namedButton(this, "ButtonOK", "OK", {256, 160, 96, 26});
  ButtonOK->setToolTip(QString::fromUtf8("Przyjęcie danych"));
  SpeedButtonAnuluj = speedButton(this, "SpeedButtonAnuluj", "Anuluj", "Zamykanie okna bez dalszych działań", {256, 194, 96, 24});
  SpeedButtonHelp = speedButton(this, "SpeedButtonHelp", "?", "Porada", {256, 228, 24, 24});
  connectHelpButton(SpeedButtonHelp);
  SpeedButtonNext->setEnabled(std::count(choice.checks.begin(), choice.checks.end(), true) == 1);

  connect(CheckListBox, &QListWidget::itemChanged, this, [this] { CheckListBoxClick(); });
  connect(CheckListBox, &QListWidget::itemClicked, this, [this] { CheckListBoxClick(); });
  connect(CheckListBox, &QListWidget::itemDoubleClicked, this, [this, groups] {
    // Axes and levels are not renamed here.
    if (groups) SpeedButtonNazwaClick();
  });
  connect(SpeedButtonNext, &QToolButton::clicked, this, [this] { SpeedButtonNextClick(); });
  connect(SpeedButtonNazwa, &QToolButton::clicked, this, [this] { SpeedButtonNazwaClick(); });
  connect(ButtonOK, &QPushButton::clicked, this, [this] { ButtonOKClick(); });
  connect(SpeedButtonAnuluj, &QToolButton::clicked, this, [this] { SpeedButtonAnulujClick(); });
}

std::vector<bool> TFormWyborOsi::checks() const {
  std::vector<bool> c;
  for (int i = 0; i < CheckListBox->count(); ++i) c.push_back(CheckListBox->item(i)->checkState() == Qt::Checked);
  return c;
}

void TFormWyborOsi::setChecks(const std::vector<bool>& checks) {
  const QSignalBlocker quiet(CheckListBox);
  for (int i = 0; i < CheckListBox->count(); ++i)
    CheckListBox->item(i)->setCheckState(checks[static_cast<std::size_t>(i)] ? Qt::Checked : Qt::Unchecked);
}

void TFormWyborOsi::CheckListBoxClick() {
  const std::vector<bool> c = checks();
  SpeedButtonNazwa->setEnabled(true);
  SpeedButtonNext->setEnabled(std::count(c.begin(), c.end(), true) == 1);
  if (choice_.preview) choice_.preview(c);
}

void TFormWyborOsi::ButtonOKClick() {
  choice_.checks = checks();
  choice_.keep = RadioButtonZostaw->isChecked();
  closeWith(ModalResult::OK);
}

void TFormWyborOsi::SpeedButtonNextClick() {
  std::vector<bool> c = checks();
  if (checkNextItem(c)) setChecks(c);
  ButtonOKClick();
}

void TFormWyborOsi::SpeedButtonNazwaClick() {
  QListWidgetItem* item = CheckListBox->currentItem();
  if (!item || choice_.mode != FragmentChoiceMode::Groups) return;
  const std::string text = item->text().toStdString();
  std::string name = nameOfItem(text);
  if (!editOneLineText(this, textPlace_, QString::fromUtf8("Opis grupy elementów"), name, settings_)) return;
  const std::size_t dot = text.find('.');
  const std::string renamed = (dot == std::string::npos ? std::string() : text.substr(0, dot + 1)) + name;
  {
    const QSignalBlocker quiet(CheckListBox);
    item->setText(QString::fromStdString(renamed));
  }
  const auto row = static_cast<std::size_t>(CheckListBox->row(item));
  if (row < choice_.items.size()) choice_.items[row] = renamed;
  if (choice_.renamed) choice_.renamed(row, name);
}

bool chooseFragmentItems(QWidget* owner, DialogPlace& place, FragmentChoice& choice, std::function<void()> help,
                         const Settings* settings) {
  TFormWyborOsi form(owner, choice, place, settings);
  if (help) form.setHelpHandler(std::move(help));
  return form.showModalAt(place) == ModalResult::OK;
}

}  // namespace tarvo
