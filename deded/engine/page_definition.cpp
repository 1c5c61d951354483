#include "deded/engine/page_definition.h"

#include <initializer_list>
#include <utility>

namespace tarvo::deded {

int PageControls::indexOf(std::string_view name) const {
  auto it = index.find(name);
  return it == index.end() ? 0 : it->second;
}
std::string PageControls::textOf(std::string_view name) const {
  auto it = text.find(name);
  return it == text.end() ? std::string() : it->second;
}
bool PageControls::isChecked(std::string_view name) const {
  auto it = checked.find(name);
  return it != checked.end() && it->second;
}
bool PageControls::isAvailable(std::string_view name) const { return available.contains(name); }

namespace {

using TextSlots = std::initializer_list<std::pair<int, const char*>>;  // Params number (1-based), control

// Stores the controls' texts in the numbered texts, the first cut to 14
// characters and the others to 10.
void putTexts(TSectionDefRec& def, const PageControls& c, TextSlots slots) {
  for (const auto& [number, control] : slots) {
    const std::size_t length = number == 1 ? TSectionDefRec::kFirstParamLength : TSectionDefRec::kParamLength;
    def.Params[static_cast<std::size_t>(number - 1)] = firstCharacters(c.textOf(control), length);
  }
}

void rolledPage(PageDefinition& out, const PageControls& c) {
  TSectionDefRec& d = out.definition;
  d.Family = c.indexOf("RadioGroupWalc");
  d.Variant = c.indexOf("RadioGroupTypWalc");
  d.Option1 = d.Family == 7 ? c.indexOf("RadioGroupWalcZet") : c.indexOf("RadioGroupCienki");
  d.ListIndex1 = c.indexOf("ComboBoxWalc");
  d.ListIndex2 = c.indexOf("ComboBoxWalc2");
  putTexts(d, c, {{1, "ComboBoxWalc"}});
  const bool noSecond = (d.Family == 0 || d.Family == 6) && d.Variant == 8 && d.ListIndex1 != 4;
  if (!noSecond) putTexts(d, c, {{2, "ComboBoxWalc2"}});
  if (d.Family == 8) out.roundTubeWallItem = d.ListIndex1 < 5 ? 0 : 1;
}

void weldedPage(PageDefinition& out, const PageControls& c) {
  TSectionDefRec& d = out.definition;
  d.Family = c.indexOf("RadioGroupSpaw");
  d.Variant = d.Family;
  if (d.Family == 5) {
    d.Variant = c.indexOf("RadioGroupAzur");
    if (c.isAvailable("RadioGroupCienkiSp")) d.Option1 = c.indexOf("RadioGroupCienkiSp");
    d.Option2 = c.indexOf("RadioGroupAzur1");
  }
  d.ListIndex1 = c.indexOf("ComboBoxSpaw");
  d.ListIndex2 = c.indexOf("ComboBoxSpaw2");
  putTexts(d, c, {{1, "ComboBoxSpaw"}});
  if (d.Family == 4) {
    d.Params[1] = std::to_string(d.ListIndex2 + 1);
    putTexts(d, c, {{3, "ComboBoxSpaw3"}});
  } else if (d.Family != 5) {
    putTexts(d, c, {{2, "ComboBoxSpaw2"}});
  }
}

void coldFormedPage(PageDefinition& out, const PageControls& c) {
  TSectionDefRec& d = out.definition;
  d.Family = 0;
  d.Variant = c.indexOf("RadioGroupGiete");
  if (d.Variant == 2 || d.Variant == 8) d.Option1 = c.indexOf("RadioGroup4C");
  d.ListIndex1 = c.indexOf("ComboBoxGiete");
  d.ListIndex2 = c.indexOf("ComboBoxGiete2");
  putTexts(d, c, {{1, "ComboBoxGiete"}});
  if (d.Variant >= 2 && d.Variant <= 11) putTexts(d, c, {{2, "ComboBoxGiete2"}});
}

void shapesPage(PageDefinition& out, const PageControls& c) {
  TSectionDefRec& d = out.definition;
  d.Family = c.indexOf("RadioGroupProste");
  if (d.Family == 1 || d.Family == 2 || d.Family == 4 || d.Family == 5 || d.Family == 8)
    d.Variant = c.indexOf("RadioGroupProsteTyp");
  if (d.Family == 2 && (d.Variant == 0 || d.Variant == 2 || d.Variant == 3) && c.isChecked("CheckBoxRuraGoraca"))
    d.Option1 = 1;
  switch (d.Family) {
    case 0: putTexts(d, c, {{1, "EditH"}, {2, "EditT"}}); break;
    case 1:
      putTexts(d, c, {{1, "EditH"}});
      if (d.Variant != 0) putTexts(d, c, {{2, "EditT"}});
      break;
    case 2: putTexts(d, c, {{1, "EditH"}, {2, "EditT"}, {3, "EditS"}, {5, "EditGg"}}); break;
    case 3: putTexts(d, c, {{1, "EditH"}, {2, "EditT"}, {3, "EditS"}}); break;
    case 4:
      putTexts(d, c, {{1, "EditH"}, {2, "EditT"}, {3, "EditS"}, {4, "EditW"}, {5, "EditGg"}, {6, "EditGd"}});
      if (d.Variant == 2) putTexts(d, c, {{7, "EditLg"}, {8, "EditLd"}});
      break;
    case 5:
      putTexts(d, c, {{1, "EditH"}, {2, "EditT"}, {3, "EditS"}, {4, "EditW"}, {5, "EditGg"}});
      if (d.Variant != 0)
        putTexts(d, c, {{6, "EditGd"}, {7, "EditLg"}, {8, "EditLd"}});
      else
        putTexts(d, c, {{7, "EditGd"}});
      break;
    case 6: putTexts(d, c, {{1, "EditS"}, {2, "EditGd"}, {3, "EditW"}, {4, "EditLg"}, {5, "EditGg"}}); break;
    case 7: putTexts(d, c, {{1, "EditS"}, {2, "EditGd"}, {3, "EditW"}, {5, "EditGg"}}); break;
    case 8:
      putTexts(d, c, {{1, "EditH"}, {2, "EditT"}, {3, "EditS"}, {4, "EditW"}, {5, "EditGg"}, {6, "EditGd"},
                      {7, "EditLg"}, {8, "EditLd"}});
      break;
    default: break;
  }
}

void figuresPage(PageDefinition& out, const PageControls& c, const char* x, const char* y, const char* turn) {
  TSectionDefRec& d = out.definition;
  putTexts(d, c, {{3, x}, {4, y}, {5, turn}});
  d.MirrorX = c.isChecked("MirrorX") ? 1 : 0;
  d.MirrorY = c.isChecked("MirrorY") ? 1 : 0;
  d.ForceRebuild = c.isChecked("ForceRebuild") ? 1 : 0;
}

void timberPage(PageDefinition& out, const PageControls& c) {
  TSectionDefRec& d = out.definition;
  d.Family = c.indexOf("RadioGroupDrewno");
  switch (d.Family) {
    case 0: putTexts(d, c, {{1, "EditH2"}, {2, "EditB2"}}); break;
    case 1: putTexts(d, c, {{1, "EditH2"}}); break;
    case 2: putTexts(d, c, {{1, "EditH1"}, {2, "EditB1"}, {3, "EditH2"}, {4, "EditB2"}}); break;
    case 3:
    case 4:
    case 5:
    case 6:
      putTexts(d, c, {{1, "EditH1"}, {2, "EditB1"}, {3, "EditH2"}, {4, "EditB2"},
                      {6, d.Family == 6 ? "EditB1" : "EditB3"}, {8, "EditH3"}});
      if (d.Family == 5) putTexts(d, c, {{9, "EditAdr"}});
      break;
    case 7:
    case 8:
    case 9: putTexts(d, c, {{1, "EditH2"}, {2, "EditB2"}, {9, "EditAdr"}}); break;
    default: break;
  }
  // Multi-part sections rebuild at every call.
  if (d.Family >= 2 && d.Family <= 9) d.ForceRebuild = d.ForceRebuild != 0 ? 0 : 1;
}

void concretePage(PageDefinition& out, const PageControls& c) {
  TSectionDefRec& d = out.definition;
  d.Family = c.indexOf("RadioGroupZelbet");
  const bool upperFlange = d.Family == 3 || d.Family == 5 || d.Family == 6;
  const bool lowerFlange = d.Family == 4 || d.Family == 5 || d.Family == 6;
  switch (d.Family) {
    case 0: putTexts(d, c, {{1, "EditBz"}}); break;
    case 1: putTexts(d, c, {{1, "EditBz"}, {2, "EditBz"}}); break;
    default:
      if (d.Family >= 2 && d.Family <= 6) putTexts(d, c, {{1, "EditHz"}, {2, "EditBz"}});
      break;
  }
  if (upperFlange) putTexts(d, c, {{5, "EditGz"}, {7, "EditHgz"}});
  if (lowerFlange) putTexts(d, c, {{6, "EditDz"}, {8, "EditHdz"}});
  if (d.Family == 6) putTexts(d, c, {{3, "EditSgz"}, {4, "EditSdz"}});
}

}  // namespace

PageDefinition definitionFromPage(std::int32_t pageState, const PageControls& controls, const TSectionDefRec& current,
                                  bool exactFormulasShown) {
  PageDefinition out;
  if (pageState == pageCode(SectionPage::Sets) || exactFormulasShown) out.definition = current;
  out.definition.Page = pageState;
  switch (static_cast<SectionPage>(pageState)) {
    case SectionPage::Rolled: rolledPage(out, controls); break;
    case SectionPage::Welded: weldedPage(out, controls); break;
    case SectionPage::ColdFormed: coldFormedPage(out, controls); break;
    case SectionPage::Shapes: shapesPage(out, controls); break;
    case SectionPage::Composite: figuresPage(out, controls, "EditX", "EditY", "EditObrot"); break;
    case SectionPage::Arbitrary: figuresPage(out, controls, "EditXD", "EditYD", "EditObrotD"); break;
    case SectionPage::Timber: timberPage(out, controls); break;
    case SectionPage::ReinforcedConcrete: concretePage(out, controls); break;
    case SectionPage::Sets:
    case SectionPage::RibbedPlate: break;
  }
  return out;
}

}  // namespace tarvo::deded
