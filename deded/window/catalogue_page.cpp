// The steps the three catalogue pages share.

#include "deded/window/catalogue_page.h"

#include <QPushButton>
#include <QToolButton>
#include <algorithm>

#include "deded/engine/page_definition.h"
#include "deded/window/edit_values.h"
#include "deded/window/radio_group.h"
#include "platform/widgets/drop_down_list.h"

namespace tarvo::deded {

bool CataloguePage::enterCatalogue(SectionPage page, ClosingWhileReturning offered) {
  if (ctx_.leaveWithoutCatalogue()) return false;
  ctx_.enterPage();
  ctx_.PreparePage();
  const ClosingPanel& closing = ctx_.closing();
  if (offered == ClosingWhileReturning::Offered) {
    closing.SpeedButtonZapisz->setEnabled(true);
  } else {
    closing.SpeedButtonZapisz->setEnabled(!closing.returnShown());
    closing.ButtonKoniec->setEnabled(!closing.returnShown());
  }
  closing.SpeedButtonLista->setEnabled(true);
  ctx_.state().PageState = pageCode(page);
  return true;
}

void CataloguePage::chooseFirst(RadioGroup* group, int restoredItem, const std::function<void()>& click,
                                int freshItem) {
  SectionState& state = ctx_.state();
  state.FigureEditMode = figureOnPage(state.PageState);
  group->setItemIndex(state.FigureEditMode ? restoredItem : freshItem);
  click();
  if (state.FigureEditMode) {
    ctx_.PaintBoxSzkicPaint();
    state.FigureEditMode = false;
  }
}

bool CataloguePage::figureOnPage(int page) const {
  const SectionState& state = ctx_.state();
  const int figure = state.ActiveFigure;
  return figure >= 1 && figure <= state.FigureCount && figure < static_cast<int>(state.SectionFigures.size()) &&
         state.SectionFigures[static_cast<std::size_t>(figure)].Page == page;
}

const TSectionFileRec& CataloguePage::editedFigure() const {
  const SectionState& state = ctx_.state();
  const int last = static_cast<int>(state.SectionFigures.size()) - 1;
  return state.SectionFigures[static_cast<std::size_t>(std::clamp<int>(state.ActiveFigure, 0, last))];
}

void CataloguePage::putList(PageControls& c, const char* name, const DropDownList* list) {
  c.index[name] = list->itemIndex();
  c.text[name] = list->chosenText().toStdString();
}

int CataloguePage::firstDescribedEntry(const char* listName, const DropDownList* list, const char* secondName,
                                       const std::function<DesignationList(const std::string&)>& secondOf) const {
  PageControls c;
  addControls(c);
  const SectionState& state = ctx_.state();
  for (int k = 0; k < list->count(); ++k) {
    const std::string entry = entryAt(list, k);
    c.index[listName] = k;
    c.text[listName] = entry;
    if (secondName) {
      const DesignationList second = secondOf ? secondOf(entry) : DesignationList{};
      c.index[secondName] = second.empty() ? -1 : 0;
      c.text[secondName] = second.empty() ? std::string() : std::string(second.front());
    }
    if (ctx_.catalogueDescribes(definitionFromPage(state.PageState, c, state.CurrentDefinition, false).definition))
      return k;
  }
  return 0;
}

}  // namespace tarvo::deded
