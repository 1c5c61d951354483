// What the three catalogue pages ("Walcowane", "Spawane", " Gięte ") share:
// the entry without a catalogue, the common entry steps, the figure a page
// restores its controls from, and the values of their controls by name for
// the definition and the section file.

#include <QGroupBox>
#include <QLabel>
#include <QToolButton>
#include <algorithm>

#include "common/ui/message_box.h"
#include "deded/engine/profile_catalogue.h"
#include "deded/window/radio_group.h"
#include "deded/window/t_deded.h"
#include "platform/widgets/drop_down_list.h"

namespace tarvo::deded {

bool TDeded::leaveForProsteWithoutCatalogue() {
  if (hasCatalogue()) return false;
  ShowMessageBox({SuiteProgram::Deded, &settings_, this}, "UWAGA", "Nie ma bazy danych",
                 QString::fromStdString((InstallFolder / kCatalogueFileName).string()), "OK", "");
  showPage(pageCode(SectionPage::Shapes));
  return true;
}

void TDeded::enterCataloguePage() {
  PanelKoniec->setVisible(GroupBoxOK->isHidden());
  if (!GroupBoxOK->isHidden()) CoverPageTabs();
  else Panel1->hide();
  PreparePage();
}

bool TDeded::figureOnPage(int page) const {
  const int figure = state_.ActiveFigure;
  return figure >= 1 && figure <= state_.FigureCount && figure < static_cast<int>(state_.SectionFigures.size()) &&
         state_.SectionFigures[static_cast<std::size_t>(figure)].Page == page;
}

const TSectionFileRec& TDeded::editedFigure() const {
  const int last = static_cast<int>(state_.SectionFigures.size()) - 1;
  return state_.SectionFigures[static_cast<std::size_t>(std::clamp<int>(state_.ActiveFigure, 0, last))];
}

namespace {

void putList(PageControls& c, const char* name, const DropDownList* list) {
  c.index[name] = list->itemIndex();
  c.text[name] = list->chosenText().toStdString();
}

}  // namespace

PageControls TDeded::catalogueControls() const {
  PageControls c;
  switch (static_cast<SectionPage>(state_.PageState)) {
    case SectionPage::Rolled:
      c.index["RadioGroupWalc"] = RadioGroupWalc->itemIndex();
      c.index["RadioGroupTypWalc"] = RadioGroupTypWalc->itemIndex();
      c.index["RadioGroupCienki"] = RadioGroupCienki->itemIndex();
      c.index["RadioGroupWalcZet"] = RadioGroupWalcZet->itemIndex();
      putList(c, "ComboBoxWalc", ComboBoxWalc);
      putList(c, "ComboBoxWalc2", ComboBoxWalc2);
      break;
    case SectionPage::Welded:
      c.index["RadioGroupSpaw"] = RadioGroupSpaw->itemIndex();
      c.index["RadioGroupAzur"] = RadioGroupAzur->itemIndex();
      c.index["RadioGroupAzur1"] = RadioGroupAzur1->itemIndex();
      c.index["RadioGroupCienkiSp"] = RadioGroupCienkiSp->itemIndex();
      if (!RadioGroupCienkiSp->isHidden() && RadioGroupCienkiSp->isEnabled()) c.available.insert("RadioGroupCienkiSp");
      putList(c, "ComboBoxSpaw", ComboBoxSpaw);
      putList(c, "ComboBoxSpaw2", ComboBoxSpaw2);
      putList(c, "ComboBoxSpaw3", ComboBoxSpaw3);
      break;
    case SectionPage::ColdFormed:
      c.index["RadioGroupGiete"] = RadioGroupGiete->itemIndex();
      c.index["RadioGroup4C"] = RadioGroup4C->itemIndex();
      putList(c, "ComboBoxGiete", ComboBoxGiete);
      putList(c, "ComboBoxGiete2", ComboBoxGiete2);
      break;
    default: break;
  }
  return c;
}

}  // namespace tarvo::deded
