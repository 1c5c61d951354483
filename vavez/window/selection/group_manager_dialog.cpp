/*
 * Shows the element groups as a checkable list beside a column of buttons. A click or a changed
 * check goes through one method that copies the list into the manager, runs the manager's handler
 * and redraws the form from the result. The groups themselves stay in the manager, which also
 * decides which buttons are enabled and when the form closes. A flag marks the time when the form
 * itself is writing the list, so that its own changes are not taken for the user's.
 */
#include "vavez/window/selection/group_manager_dialog.h"

#include <QListWidget>
#include <QPushButton>
#include <QToolButton>

#include "platform/widgets/form_controls.h"

namespace tarvo {

namespace {

// Places a button in the right-hand column, where position and size are fixed and only `top`
// varies. The texts are UTF-8 bytes and must be converted as such to keep the Polish letters.
QToolButton* speedButton(QWidget* parent, const char* name, const char* caption, const char* hint, int top) {
  auto* b = named(new QToolButton(parent), name, {268, top, 120, 24});
  b->setText(QString::fromUtf8(caption));
  b->setToolTip(QString::fromUtf8(hint));
  return b;
}

}  // namespace

// The manager is kept by reference and must outlive the form. Its items have to be ready
// beforehand, because the constructor ends by showing them.
TFormGrupyElem::TFormGrupyElem(QWidget* owner, GroupManager& manager) : TarvoDialog(owner), manager_(manager) {
  setWindowTitle(QString::fromUtf8("Grupy elementów"));
  setClientSize(396, 330);
  CheckListBox = named(new QListWidget(this), "CheckListBox", {8, 8, 252, 314});
  CheckListBox->setToolTip(QString::fromUtf8("Lista aktulanych grup"));
  SpeedButtonZamien = speedButton(this, "SpeedButtonZamien", "Zamień wybór", "Zamiana wybranych grup", 8);
  SpeedButtonPolacz = speedButton(this, "SpeedButtonPolacz", "Połącz w jedną", "Łączenie w jedną wybranych grup elementów", 36);
  SpeedButtonNowa = speedButton(this, "SpeedButtonNowa", "Wybierz nową", "Wybór nowej grupy", 64);
  SpeedButtonNazwa = speedButton(this, "SpeedButtonNazwa", "Zmień nazwę", "Zmiana nazwy wybranej grupy", 92);
  SpeedButtonKolejna = speedButton(this, "SpeedButtonKolejna", "Pokaż kolejną", "Pokazanie elementów tworzących kolejną grupę", 120);
  SpeedButtonReset = speedButton(this, "SpeedButtonReset", "Usuń grupy", "Uporządkowanie numeracji grup", 148);
  SpeedButtonRys = speedButton(this, "SpeedButtonRys", "Rysuj", "Rysowanie wybranych grup elementów", 176);
  SpeedButtonHelp = speedButton(this, "SpeedButtonHelp", "?", "Porada", 216);
  // The helper has made the button 120 wide; this narrows it to a small square.
  SpeedButtonHelp->setGeometry(268, 216, 24, 24);
  connectHelpButton(SpeedButtonHelp);
  SpeedButtonAnuluj = speedButton(this, "SpeedButtonAnuluj", "Anuluj", "Zamykanie okna bez dalszych działań", 260);
  ButtonOK = namedButton(this, "ButtonOK", "OK", {268, 294, 120, 28});
  ButtonOK->setToolTip(QString::fromUtf8("Zamykanie okna i zapamiętanie podziału na grupy"));

  // Qt raises this signal for changes made by code too, including the texts and checks that
  // `showList` writes. Without the flag those would run the handler again from inside the redraw.
  connect(CheckListBox, &QListWidget::itemChanged, this, [this] {
    if (!showing_) run(&GroupManager::CheckListBoxClick);
  });
  // A click on a row's text moves the current row without changing a check, so it needs its own
  // signal. A click on the check box can raise both signals and run the handler twice.
  connect(CheckListBox, &QListWidget::itemClicked, this, [this] { run(&GroupManager::CheckListBoxClick); });
  connect(SpeedButtonZamien, &QToolButton::clicked, this, [this] { run(&GroupManager::SpeedButtonZamienClick); });
  connect(SpeedButtonPolacz, &QToolButton::clicked, this, [this] { run(&GroupManager::SpeedButtonPolaczClick); });
  connect(SpeedButtonNowa, &QToolButton::clicked, this, [this] { run(&GroupManager::SpeedButtonNowaClick); });
  connect(SpeedButtonNazwa, &QToolButton::clicked, this, [this] { run(&GroupManager::SpeedButtonNazwaClick); });
  connect(SpeedButtonKolejna, &QToolButton::clicked, this, [this] { run(&GroupManager::SpeedButtonKolejnaClick); });
  connect(SpeedButtonReset, &QToolButton::clicked, this, [this] { run(&GroupManager::SpeedButtonResetClick); });
  connect(SpeedButtonRys, &QToolButton::clicked, this, [this] { run(&GroupManager::SpeedButtonRysClick); });
  connect(SpeedButtonAnuluj, &QToolButton::clicked, this, [this] { run(&GroupManager::SpeedButtonAnulujClick); });
  connect(ButtonOK, &QPushButton::clicked, this, [this] { run(&GroupManager::ButtonOKClick); });
  // The signals are already connected here, so the first filling relies on the flag as well.
  showList();
  showEnabling();
}

void TFormGrupyElem::run(void (GroupManager::*handler)()) {
  // Checks are copied before the handler runs, because it works on the manager's items. The loop
  // stops at the shorter of the two lists.
  for (int i = 0; i < CheckListBox->count() && static_cast<std::size_t>(i) < manager_.items.size(); ++i)
    manager_.items[static_cast<std::size_t>(i)].checked = CheckListBox->item(i)->checkState() == Qt::Checked;
  // This is -1 when the list has no current row.
  manager_.selected = CheckListBox->currentRow();
  (manager_.*handler)();
  // The handler may have changed the texts, the checks or the number of groups, so both displays
  // are refreshed before the end state is looked at.
  showList();
  showEnabling();
  // Any other end state leaves the form open for the next action.
  if (manager_.end == GroupManagerEnd::OK) closeWith(ModalResult::OK);
  else if (manager_.end == GroupManagerEnd::Abort) closeWith(ModalResult::Abort);
}

void TFormGrupyElem::showList() {
  showing_ = true;
  const int row = manager_.selected;
  // Rows are rebuilt only when the number of groups differs, as when a merge turns four rows into
  // three. Otherwise the existing items are rewritten in place, so an item whose own signal led
  // here is not deleted during its handling.
  if (CheckListBox->count() != static_cast<int>(manager_.items.size())) {
    CheckListBox->clear();
    for (std::size_t i = 0; i < manager_.items.size(); ++i) {
      auto* item = new QListWidgetItem(CheckListBox);
      item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
    }
  }
  for (std::size_t i = 0; i < manager_.items.size(); ++i) {
    QListWidgetItem* item = CheckListBox->item(static_cast<int>(i));
    item->setText(QString::fromStdString(manager_.items[i].text));
    item->setCheckState(manager_.items[i].checked ? Qt::Checked : Qt::Unchecked);
  }
  // The selected index may be -1 or lie past the end of a shortened list; the current row is then
  // not set.
  if (row >= 0 && row < CheckListBox->count()) CheckListBox->setCurrentRow(row);
  showing_ = false;
}

// The new group, help, cancel and OK buttons are not touched here, so they stay enabled
// throughout.
void TFormGrupyElem::showEnabling() {
  SpeedButtonZamien->setEnabled(manager_.zamienEnabled());
  SpeedButtonPolacz->setEnabled(manager_.polaczEnabled());
  SpeedButtonNazwa->setEnabled(manager_.nazwaEnabled());
  SpeedButtonKolejna->setEnabled(manager_.kolejnaEnabled());
  SpeedButtonReset->setEnabled(manager_.resetEnabled());
  SpeedButtonRys->setEnabled(manager_.rysEnabled());
}

}  // namespace tarvo
