// The tools beside the section definitions: the material behind the mass
// per metre and the section's name.

#include <QCheckBox>
#include <QCursor>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>
#include <cmath>

#include "common/core/number_format.h"
#include "common/ui/numeric_keys.h"
#include "deded/engine/number_text.h"
#include "deded/window/radio_group.h"
#include "deded/window/section_sketch.h"
#include "deded/window/small_dialogs.h"
#include "deded/window/drewno_page.h"
#include "deded/window/t_deded.h"
#include "platform/widgets/numeric_edit.h"

namespace tarvo::deded {

namespace {

// Lets the user choose the density that turns the section's area into a mass per metre, and give
// the section a name. A menu built from one table leads straight to chooseDensity or, for the
// entry with density 0, through a dialog whose typed number ends there too. These functions keep
// the chosen density as nothing but the button's caption, and the dialog reads its start value
// back from that text. Both dialogs open at DialogPosition and store the new place after OK.
struct Material {
  const char* caption;
  double density;  // kg/m³, 0 for "Inny materiał"
};

// The order matters: hideMaterials addresses the menu items by their position here, from 0 for
// steel to 23 for the free entry.
constexpr Material kMaterials[] = {
    {"Stal (7850 kg/m^3)", 7850},  {"Beton (2500 kg/m^3)", 2500}, {"Drewno (290 kg/m^3)", 290},
    {"Drewno (310 kg/m^3)", 310},  {"Drewno (320 kg/m^3)", 320},  {"Drewno (330 kg/m^3)", 330},
    {"Drewno (340 kg/m^3)", 340},  {"Drewno (350 kg/m^3)", 350},  {"Drewno (370 kg/m^3)", 370},
    {"Drewno (380 kg/m^3)", 380},  {"Drewno (400 kg/m^3)", 400},  {"Drewno (410 kg/m^3)", 410},
    {"Drewno (420 kg/m^3)", 420},  {"Drewno (430 kg/m^3)", 430},  {"Drewno (440 kg/m^3)", 440},
    {"Drewno (450 kg/m^3)", 450},  {"Drewno (460 kg/m^3)", 460},  {"Drewno (530 kg/m^3)", 530},
    {"Drewno (560 kg/m^3)", 560},  {"Drewno (590 kg/m^3)", 590},  {"Drewno (650 kg/m^3)", 650},
    {"Drewno (700 kg/m^3)", 700},  {"Drewno (900 kg/m^3)", 900},  {"Inny materiał", 0},
};

}  // namespace

void TDeded::buildMaterialMenu() {
  PopupMenuMater = new QMenu(this);
  PopupMenuMater->setObjectName("PopupMenuMater");
  for (const Material& m : kMaterials) {
    QAction* item = PopupMenuMater->addAction(QString::fromUtf8(m.caption));
    const double density = m.density;
    if (density > 0) connect(item, &QAction::triggered, this, [this, density] { chooseDensity(density); });
    else connect(item, &QAction::triggered, this, [this] { InnyMatClick(); });
  }
}

void TDeded::setMaterialCaption(const QString& caption) { SpeedButtonMat->setText(caption); }

void TDeded::hideMaterials(std::initializer_list<int> items) {
  const auto actions = PopupMenuMater->actions();
  // Needs the menu already built and positions from 0 to 23, as no check is made. Nothing here
  // shows a hidden item again.
  for (int k : items) actions[k]->setVisible(false);
}

void TDeded::LabelMaterialClick() {
  // The timber page's class gives the density there.
  if (state_.PageState == pageCode(SectionPage::Timber) && drewno_->classGivesDensity()) return;
  PopupMenuMater->popup(QCursor::pos());
}

void TDeded::chooseDensity(double density) {
  // InnyMatClick cuts the density out of this caption, so the first blank must stand right before
  // the number and one bracket must close the text.
  SpeedButtonMat->setText(QString::fromStdString("(dla " + FormatValue(kAutomaticDecimals, " kg/m^3", density) + ")"));
  // The area is read at the moment of the choice; a section that changes later needs a new call.
  LabelWG->setText(
      QString::fromStdString(FormatValue(kAutomaticDecimals, " kg/m", massPerMetre(state_.CurrentProps.A, density))));
}

void TDeded::StalClick() { chooseDensity(7850); }

void TDeded::BetonClick() { chooseDensity(2500); }

void TDeded::InnyMatClick() {
  TFormZmiana dialog(settings_, this);
  dialog.setWindowTitle(QString::fromUtf8("Masa"));
  dialog.Label1->hide(), dialog.Label3->hide(), dialog.Edit1->hide(), dialog.Edit3->hide();
  dialog.Label2->setText(QString::fromUtf8("Gęstość masy"));
  const QString caption = SpeedButtonMat->text();
  const int blank = caption.indexOf(' ');
  // Takes what follows the first blank, less the closing bracket: "(dla 7850 kg/m^3)" gives "7850
  // kg/m^3". A caption without a blank gives an empty edit.
  dialog.Edit2->setText(blank < 0 ? QString() : caption.mid(blank + 1).chopped(1));
  DialogPlace place = DialogPosition;
  if (dialog.showModalAt(place) != ModalResult::OK) return;
  DialogPosition = place;
  chooseDensity(ParseReal(dialog.Edit2->text().toStdString()));
}

void TDeded::LabelNazwaClick() {
  TFormZmiana dialog(settings_, this);
  dialog.setWindowTitle("Opis przekroju");
  dialog.Label1->hide(), dialog.Label3->hide(), dialog.Edit1->hide(), dialog.Edit3->hide();
  dialog.Label2->setText("");
  const int left = dialog.Edit2->x();
  // The left edge moves to 8 and the width grows by the same distance, so the right edge stays: x
  // 100 and width 90 become x 8 and width 182.
  dialog.Edit2->setGeometry(8, dialog.Edit2->y(), dialog.Edit2->width() + left - 8, dialog.Edit2->height());
  dialog.Edit2->setText(QString::fromStdString(state_.CurrentProps.Name));
  DialogPlace place = DialogPosition;
  if (dialog.showModalAt(place) != ModalResult::OK) return;
  DialogPosition = place;
  state_.CurrentProps.Name = firstCharacters(dialog.Edit2->text().toStdString(), 20);
  // Copied from the name already limited to 20, so the user's name and the section's name agree.
  UserSectionName = state_.CurrentProps.Name;
  LabelNazwa->setText(QString::fromStdString(" " + state_.CurrentProps.Name));
}

}  // namespace tarvo::deded
