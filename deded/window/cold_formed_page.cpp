// The page " Gięte ": one cold-formed catalogue profile chosen by kind,
// designation and wall thickness, single or double for the lipped channel
// and the lipped Z section.

#include <QFont>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <algorithm>
#include <array>

#include "deded/engine/profile_designations.h"
#include "deded/window/radio_group.h"
#include "deded/window/cold_formed_page.h"
#include "deded/window/edit_values.h"
#include "platform/widgets/drop_down_list.h"
#include "platform/widgets/form_controls.h"

namespace tarvo::deded {

namespace {

struct Kind {
  const char* item;
  const char* name;      // Label12
  const char* standard;  // Label14
};

constexpr std::array<Kind, kColdFormedKinds> kKinds{{
    {"Ceownik (Rm<500MPa)", "Ceownik", "PN-73/H-93460-03"},
    {"Ceownik (Rm>500MPa)", "Ceownik", "PN-73/H-93460-04"},
    {"Ceownik czterogięty", "Czterogięty", ""},
    {"Kątownik R (Rm<500MPa)", "Równe", "PN-73/H-93460-01"},
    {"Kątownik R (Rm>500MPa)", "Równe", "PN-73/H-93460-02"},
    {"Kątownik N (Rm<500MPa)", "Nierówne", "PN-73/H-93460-05"},
    {"Kątownik N (Rm>500MPa)", "Nierówne", "PN-73/H-93460-06"},
    {"Kątownik trójgięty", "Trójgięte", ""},
    {"Zetownik czterogięty", "Zetownik", "PN-78/H-93461-20"},
    {"Kapeluszowy", "Kapeluszowy", ""},
    {"Rura kwadratowa", "Kwadratowa", "BN-75/0644-22"},
    {"Rura prostokątna", "Prostokątna", "BN-75/0644-22"},
}};

constexpr int kLippedChannel = 2, kLippedZee = 8;
constexpr int kColumn = 420;  // right of the sketch

// Kinds 0 and 1 carry their thickness in the designation.
bool hasThicknessList(int kind) { return kind >= 2 && kind < kColdFormedKinds; }

const Kind& kindAt(int kind) { return kKinds[static_cast<std::size_t>(std::clamp(kind, 0, kColdFormedKinds - 1))]; }

}  // namespace

ColdFormedPage::ColdFormedPage(PageContext& context, QWidget* sheet) : CataloguePage(context, sheet) {
  Label11 = named(new QLabel("Przekroje zimnogiete", sheet), "Label11", {8, 6, 300, 18});
  QFont bold = Label11->font();
  bold.setBold(true);
  Label11->setFont(bold);

  RadioGroupGiete = named(new RadioGroup(sheet), "RadioGroupGiete", {8, 30, 250, 300});
  QStringList kinds;
  for (const Kind& k : kKinds) kinds << QString::fromUtf8(k.item);
  RadioGroupGiete->setItems(kinds);
  RadioGroupGiete->setItemIndex(0);
  RadioGroupGiete->setClickHandler([this] { RadioGroupGieteClick(); });

  Label12 = named(new QLabel("Ceownik", sheet), "Label12", {kColumn, 40, 200, 26});
  QFont large = Label12->font();
  large.setPixelSize(20);
  large.setBold(true);
  Label12->setFont(large);
  ComboBoxGiete = named(new DropDownList(sheet), "ComboBoxGiete", {kColumn, 70, 130, 24});
  ComboBoxGiete->setChangeHandler([this] { ComboBoxGieteChange(); });
  Label13 = named(new QLabel(QString::fromUtf8("Grubość"), sheet), "Label13", {kColumn, 104, 100, 16});
  ComboBoxGiete2 = named(new DropDownList(sheet), "ComboBoxGiete2", {kColumn, 120, 80, 24});
  ComboBoxGiete2->setChangeHandler([this] { ComboBoxGiete2Change(); });
  RadioGroup4C = named(new RadioGroup(sheet), "RadioGroup4C", {kColumn, 160, 110, 60});
  RadioGroup4C->setItems({"Pojedynczy", QString::fromUtf8("Podwójny")});
  RadioGroup4C->setItemIndex(0);
  RadioGroup4C->setClickHandler([this] { RadioGroup4CClick(); });
  Label14 = named(new QLabel("PN-73/H-93460-03", sheet), "Label14", {274, 250, 200, 18});
  for (QWidget* w : std::initializer_list<QWidget*>{Label13, ComboBoxGiete2, RadioGroup4C}) w->hide();
}

void ColdFormedPage::TabSheetGieteShow() {
  if (!enterCatalogue(SectionPage::ColdFormed, ClosingWhileReturning::Withheld)) return;
  RadioGroup4C->hide();
  chooseFirst(RadioGroupGiete, editedFigure().Variant, [this] { RadioGroupGieteClick(); });
}

void ColdFormedPage::RadioGroupGieteClick() {
  const int kind = RadioGroupGiete->itemIndex();
  const bool restoring = ctx_.state().FigureEditMode;
  const TSectionFileRec& figure = editedFigure();
  Label13->hide();
  ComboBoxGiete2->hide();
  RadioGroup4C->hide();
  ComboBoxGiete->setItems(coldFormedDesignations(kind));
  Label12->setText(QString::fromUtf8(kindAt(kind).name));
  Label14->setText(QString::fromUtf8(kindAt(kind).standard));
  Label13->setVisible(hasThicknessList(kind));
  if (kind == kLippedChannel || kind == kLippedZee) {
    RadioGroup4C->show();
    // The single or double choice is set without its click handler: its
    // rebuild would run before the designation list below is filled. A
    // stored Z section keeps its choice as the lipped channel does.
    if (kind == kLippedChannel || restoring) {
      RadioGroup4C->setClickHandler(nullptr);
      RadioGroup4C->setItemIndex(restoring ? figure.Option1 : 0);
      RadioGroup4C->setClickHandler([this] { RadioGroup4CClick(); });
    }
  }
  ComboBoxGiete->setItemIndex(
      restoring ? figure.ListIndex1
                : firstDescribedEntry("ComboBoxGiete", ComboBoxGiete, "ComboBoxGiete2", [kind](const std::string& entry) {
                    return coldFormedThicknesses(kind, entry);
                  }));
  if (hasThicknessList(kind))
    ComboBoxGiete2->setItems(coldFormedThicknesses(kind, entryAt(ComboBoxGiete, ComboBoxGiete->itemIndex())));
  ComboBoxGiete2->setItemIndex(restoring ? figure.ListIndex2 : 0);
  if (hasThicknessList(kind)) ComboBoxGiete2->show();
  ctx_.RecomputeSection();
}

void ColdFormedPage::ComboBoxGieteChange() {
  const int kind = RadioGroupGiete->itemIndex();
  if (hasThicknessList(kind))
    ComboBoxGiete2->setItems(coldFormedThicknesses(kind, entryAt(ComboBoxGiete, ComboBoxGiete->itemIndex())));
  ComboBoxGiete2->setItemIndex(0);
  ctx_.RecomputeSection();
}

void ColdFormedPage::ComboBoxGiete2Change() { ctx_.RecomputeSection(); }

void ColdFormedPage::RadioGroup4CClick() { ctx_.RecomputeSection(); }

void ColdFormedPage::addControls(PageControls& c) const {
  c.index["RadioGroupGiete"] = RadioGroupGiete->itemIndex();
  c.index["RadioGroup4C"] = RadioGroup4C->itemIndex();
  putList(c, "ComboBoxGiete", ComboBoxGiete);
  putList(c, "ComboBoxGiete2", ComboBoxGiete2);
}

}  // namespace tarvo::deded
