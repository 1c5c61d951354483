#pragma once
// What the three catalogue pages ("Walcowane", "Spawane", " Gięte ")
// share: the entry without a catalogue, the common steps of their show, the
// figure a page restores its controls from, and a list's value by name.

#include <functional>
#include <string>

#include "deded/engine/profile_designations.h"

#include "deded/window/window_page.h"

namespace tarvo::deded {

class CataloguePage : public WindowPage {
 public:
  using WindowPage::WindowPage;

 protected:
  // Whether "Zapisz" and "Koniec" stay offered while "Powrót" is shown.
  enum class ClosingWhileReturning { Offered, Withheld };
  // The first steps of the page's show: without PROFILE.DAT the page
  // "Proste" instead (false); else the tab cover or its hiding, the closing
  // panel, the page set-up and the page state.
  bool enterCatalogue(SectionPage page, ClosingWhileReturning closing);
  // The last steps of the show of "Spawane" and " Gięte ": the figure of
  // this page is restored (or a new section started) from the first choice
  // `group`, set to `restoredItem` of the figure (`freshItem` for a new
  // section) before its click handler `click` runs; a restored figure is
  // drawn.
  void chooseFirst(RadioGroup* group, int restoredItem, const std::function<void()>& click, int freshItem = 0);
  // Whether the figure being changed was defined on `page`: the page then
  // restores its controls from it.
  bool figureOnPage(int page) const;
  const TSectionFileRec& editedFigure() const;
  static void putList(PageControls& c, const char* name, const DropDownList* list);
  // The first entry of `list` whose profile the catalogue describes, tried
  // with the page's other controls as they stand and, when `secondName` is
  // given, the first entry of the second list `secondOf` gives for it; 0
  // when none is. A new choice opens on it rather than on a message.
  int firstDescribedEntry(const char* listName, const DropDownList* list, const char* secondName = nullptr,
                          const std::function<DesignationList(const std::string&)>& secondOf = {}) const;
};

}  // namespace tarvo::deded
