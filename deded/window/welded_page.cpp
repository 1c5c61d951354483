// The page "Spawane": one welded catalogue profile (IPBS, HKS, IKS, IKSH,
// the thin-web girder WT), a castellated beam cut from a rolled parent, or a
// welded round tube. Choices cascade as on the rolled page and end in a
// rebuild.

#include <QFont>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <algorithm>
#include <functional>

#include "deded/engine/page_definition.h"
#include "deded/engine/profile_designations.h"
#include "deded/window/radio_group.h"
#include "deded/window/edit_values.h"
#include "deded/window/welded_page.h"
#include "platform/widgets/drop_down_list.h"
#include "platform/widgets/form_controls.h"

namespace tarvo::deded {

namespace {

// The values are item positions in RadioGroupSpaw, because the switches below compare them
// directly with itemIndex(). A family added or moved here must get the same place in the list the
// constructor passes to setItems.
enum WeldedFamily { Ipbs = 0, Hks = 1, Iks = 2, Iksh = 3, Wt = 4, Castellated = 5, Tube = 6 };

// Equals the family group's left edge, its width and a gap of 8 (8 + 160 + 8), the same sum
// TabSheetSpawShow works out for the castellated groups.
constexpr int kListLeft = 176;
constexpr int kCastellatedColumn = 420;  // right of the sketch
constexpr int kSecondGap = 30;          // from a list to the one under it
constexpr int kWrappedLabelWidth = 90;  // a label over a list, left of the sketch
constexpr char kWeldedStandard[] = "BN-76/0647-01";

// The first `count` variant numbers.
DesignationList variants(int count) {
  // The clamp keeps first() inside the table: a negative count gives an empty list, and one beyond
  // the table gives the whole table.
  return kVariantNumbers.first(static_cast<std::size_t>(std::clamp<int>(count, 0, static_cast<int>(kVariantNumbers.size()))));
}

int countAt(std::span<const std::uint8_t> counts, int index) {
  // An index of -1, from a list with nothing chosen, or one past the table counts as 0 variants,
  // so the dependent list comes out empty.
  return index >= 0 && index < static_cast<int>(counts.size()) ? counts[static_cast<std::size_t>(index)] : 0;
}

// Sets a group's index without its click handler: the restore of a stored
// section sets the castellated groups before the list they act on is there.
void setQuietly(RadioGroup* group, int index, std::function<void()> handler) {
  group->setClickHandler(nullptr);
  group->setItemIndex(index);
  // The group keeps whatever handler is passed here, so callers must pass the one the constructor
  // installed for that group.
  group->setClickHandler(std::move(handler));
}

}  // namespace

WeldedPage::WeldedPage(PageContext& context, QWidget* sheet) : CataloguePage(context, sheet) {
  Label8 = named(new QLabel("Przekroje spawane", sheet), "Label8", {8, 6, 300, 18});
  QFont bold = Label8->font();
  bold.setBold(true);
  Label8->setFont(bold);

  RadioGroupSpaw = named(new RadioGroup(sheet), "RadioGroupSpaw", {8, 30, 160, 220});
  RadioGroupSpaw->setItems({"IPBS", "HKS", "IKS", "IKSH", "WT", QString::fromUtf8("Ażurowy"),
                            QString::fromUtf8("Rura okrągła")});
  RadioGroupSpaw->setItemIndex(0);
  RadioGroupSpaw->setClickHandler([this] { RadioGroupSpawClick(); });

  Label9 = named(new QLabel("IPBS", sheet), "Label9", {kListLeft, 126, 200, 26});
  QFont large = Label9->font();
  large.setPixelSize(20);
  large.setBold(true);
  Label9->setFont(large);
  ComboBoxSpaw = named(new DropDownList(sheet), "ComboBoxSpaw", {kListLeft, 150, 90, 24});
  ComboBoxSpaw->setItems(kIpbsSizes);
  // The index is set before the change handler is attached, so building the page cannot start a
  // rebuild.
  ComboBoxSpaw->setItemIndex(0);
  ComboBoxSpaw->setChangeHandler([this] { ComboBoxSpawChange(); });
  ComboBoxSpaw2 = named(new DropDownList(sheet), "ComboBoxSpaw2", {kListLeft, 134, 90, 24});
  ComboBoxSpaw2->setChangeHandler([this] { ComboBoxSpaw2Change(); });
  ComboBoxSpaw3 = named(new DropDownList(sheet), "ComboBoxSpaw3", {kListLeft, 194, 90, 24});
  ComboBoxSpaw3->setItems(wtWebs(" 500"));
  ComboBoxSpaw3->setChangeHandler([this] { ComboBoxSpaw3Change(); });
  Label10 = named(new QLabel(QString::fromUtf8("Grubość środnika"), sheet), "Label10", {kListLeft, 172, 160, 20});

  RadioGroupAzur = named(new RadioGroup(sheet), "RadioGroupAzur", {kListLeft, 30, 96, 80});
  RadioGroupAzur->setTitle(" Dwuteownik ");
  RadioGroupAzur->setItems({"Normalny", "IPE", "HEB"});
  RadioGroupAzur->setItemIndex(0);
  RadioGroupAzur->setClickHandler([this] { RadioGroupAzurClick(); });
  RadioGroupAzur1 = named(new RadioGroup(sheet), "RadioGroupAzur1", {kListLeft, 116, 96, 60});
  RadioGroupAzur1->setItems({QString::fromUtf8("Zwykły"), "Wysoki"});
  RadioGroupAzur1->setItemIndex(0);
  // The cut leaves the designation list as it is, so this goes straight to ComboBoxSpawChange. A
  // change of series needs RadioGroupAzurClick, which first loads another list.
  RadioGroupAzur1->setClickHandler([this] { ComboBoxSpawChange(); });
  RadioGroupCienkiSp = named(new RadioGroup(sheet), "RadioGroupCienkiSp", {kCastellatedColumn, 184, 110, 60});
  RadioGroupCienkiSp->setItems({QString::fromUtf8("Zwykły"), "Pocieniony"});
  RadioGroupCienkiSp->setItemIndex(0);
  RadioGroupCienkiSp->setClickHandler([this] { ComboBoxSpawChange(); });

  Label7 = named(new QLabel(kWeldedStandard, sheet), "Label7", {274, 250, 200, 18});
  Label16 = named(new QLabel("przewodowa ze szwem", sheet), "Label16", {188, 36, 160, 16});
  // What stays visible is the layout of family 0, IPBS, which needs a single list.
  for (QWidget* w : std::initializer_list<QWidget*>{ComboBoxSpaw2, ComboBoxSpaw3, Label10, RadioGroupAzur,
                                                    RadioGroupAzur1, RadioGroupCienkiSp, Label16})
    w->hide();
}

void WeldedPage::TabSheetSpawShow() {
  if (!enterCatalogue(SectionPage::Welded, ClosingWhileReturning::Withheld)) return;
  ComboBoxSpaw->move(ComboBoxSpaw->x(), 150);
  Label9->move(Label9->x(), 126);
  for (QWidget* w : std::initializer_list<QWidget*>{ComboBoxSpaw2, ComboBoxSpaw3, Label10, Label16,
                                                    RadioGroupCienkiSp, RadioGroupAzur, RadioGroupAzur1})
    w->hide();
  const int beside = RadioGroupSpaw->x() + RadioGroupSpaw->width() + 8;
  RadioGroupAzur->move(beside, RadioGroupAzur->y());
  RadioGroupAzur1->move(beside, RadioGroupAzur1->y());
  // Decides between reopening a stored welded section, with its own family and web index, and
  // starting a new one. Only a new one goes through the family trial, which would otherwise step
  // through the lists for nothing.
  const bool restoring = figureOnPage(pageCode(SectionPage::Welded));
  storedWebIndex_ = restoring ? ctx_.state().SectionFigures[0].ListIndex3 : 0;
  const int fresh = restoring ? 0 : firstDescribedFamily();
  chooseFirst(RadioGroupSpaw, editedFigure().Family, [this] { RadioGroupSpawClick(); }, fresh);
}

int WeldedPage::firstDescribedFamily() {
  SectionState& state = ctx_.state();
  const bool editing = state.FigureEditMode;
  // With edit mode off, the list handlers select first entries instead of the stored figure's
  // indices. The previous value is put back after the loop.
  state.FigureEditMode = false;
  // Holds back RecomputeSection in the list handlers, so trying up to seven families causes no
  // rebuild.
  trying_ = true;
  int found = 0;
  for (int family = 0; family < static_cast<int>(RadioGroupSpaw->items().size()); ++family) {
    // The index is set without the handler, so the direct call that follows is the one run for
    // this family.
    setQuietly(RadioGroupSpaw, family, [this] { RadioGroupSpawClick(); });
    RadioGroupSpawClick();
    PageControls c;
    addControls(c);
    if (ctx_.catalogueDescribes(definitionFromPage(state.PageState, c, state.CurrentDefinition, false).definition)) {
      found = family;
      break;
    }
  }
  trying_ = false;
  state.FigureEditMode = editing;
  // Only the group's index returns to 0. The lists, labels and visible controls are still those of
  // the last family tried, until RadioGroupSpawClick runs again for the family finally chosen.
  setQuietly(RadioGroupSpaw, 0, [this] { RadioGroupSpawClick(); });
  return found;
}

// Lays the page out for the chosen family, loads the first list and selects its entry. It then
// hands over to ComboBoxSpawChange, which fills the lists that depend on that entry and asks for
// the rebuild.
void WeldedPage::RadioGroupSpawClick() {
  const int family = RadioGroupSpaw->itemIndex();
  const bool restoring = ctx_.state().FigureEditMode;
  const TSectionFileRec& figure = editedFigure();
  // Everything optional is hidden first, so each branch only shows what it needs and nothing
  // remains from the previous family.
  for (QWidget* w : std::initializer_list<QWidget*>{RadioGroupAzur, RadioGroupAzur1, RadioGroupCienkiSp, ComboBoxSpaw2,
                                                    ComboBoxSpaw3, Label10, Label16})
    w->hide();
  // Raises the first list to 104 and its caption to 80, which leaves room for a second list at
  // 134. IPBS and the castellated beam place theirs themselves.
  auto upper = [this](const char* name) {
    ComboBoxSpaw->move(kListLeft, 104);
    Label9->setText(QString::fromUtf8(name));
    Label9->move(kListLeft, 80);
  };
  switch (family) {
    case Ipbs:
      ComboBoxSpaw->setItems(kIpbsSizes);
      ComboBoxSpaw->move(kListLeft, 150);
      Label9->setText("IPBS");
      Label9->move(kListLeft, 126);
      // The label keeps its text between families, so each branch sets it, with an empty text
      // where no standard is shown.
      Label7->setText(kWeldedStandard);
      break;
    case Hks:
    case Iks:
    case Iksh:
      // IKS and IKSH share one size list. They differ in the variant counts that
      // ComboBoxSpawChange looks up.
      ComboBoxSpaw->setItems(family == Hks ? kHksSizes : kIksSizes);
      upper(family == Hks ? "HKS" : family == Iks ? "IKS" : "IKSH");
      ComboBoxSpaw2->move(kListLeft, 104 + kSecondGap);
      ComboBoxSpaw2->show();
      Label7->setText(kWeldedStandard);
      break;
    case Wt:
      ComboBoxSpaw->setItems(kWtHeights);
      // An entry must be selected before ComboBoxSpawChange runs, because the flange and web lists
      // are derived from its text.
      ComboBoxSpaw->setItemIndex(0);
      upper("WT");
      Label7->setText("");
      ComboBoxSpawChange();
      ComboBoxSpaw2->move(kListLeft, 104 + kSecondGap);
      ComboBoxSpaw2->show();
      // Three steps below the first list, at 194, leaving the space between 158 and 194 for the
      // wrapped caption.
      ComboBoxSpaw3->move(kListLeft, 104 + 3 * kSecondGap);
      ComboBoxSpaw3->show();
      // Two lines above its list, clear of the sketch beside the column.
      Label10->setText(QString::fromUtf8("Grubość środnika"));
      Label10->setWordWrap(true);
      Label10->setAlignment(Qt::AlignLeft | Qt::AlignBottom);
      // With the flange list at 134 and 24 high, the caption starts at 159 and is 194 - 134 - 24 -
      // 2 = 34 high. It ends at 193, one pixel clear of the list on either side.
      Label10->setGeometry(kListLeft, ComboBoxSpaw2->y() + ComboBoxSpaw2->height() + 1, kWrappedLabelWidth,
                           ComboBoxSpaw3->y() - ComboBoxSpaw2->y() - ComboBoxSpaw2->height() - 2);
      Label10->show();
      ComboBoxSpaw3->setItemIndex(restoring ? storedWebIndex_ : 0);
      break;
    case Castellated:
      ComboBoxSpaw->move(RadioGroupCienkiSp->x(), 150);
      Label9->setText(QString::fromUtf8("Ażurowy"));
      Label9->move(RadioGroupCienkiSp->x(), 124);
      Label7->setText("");
      if (restoring) {
        // The stored beam's series, cut and thinned choice, so that its
        // designation index is applied to the list it was chosen from.
        setQuietly(RadioGroupAzur, figure.Variant, [this] { RadioGroupAzurClick(); });
        setQuietly(RadioGroupAzur1, figure.Option2, [this] { ComboBoxSpawChange(); });
        setQuietly(RadioGroupCienkiSp, figure.Option1, [this] { ComboBoxSpawChange(); });
      }
      // Loads the designations of the series now set and selects the first. The stored index can
      // only be applied after this, at the end of the method.
      RadioGroupAzurClick();
      RadioGroupAzur->show();
      RadioGroupAzur1->show();
      break;
    case Tube:
      ComboBoxSpaw->setItems(kWeldedTubeDiameters);
      upper("Średnica");
      ComboBoxSpaw2->move(kListLeft, 104 + kSecondGap);
      ComboBoxSpaw2->setItems(tubeWalls(kWeldedTubeWalls, entryAt(ComboBoxSpaw, ComboBoxSpaw->itemIndex())));
      ComboBoxSpaw2->show();
      Label10->setText(QString::fromUtf8("Grubość"));
      // The WT branch turns wrapping on for this same label, so it has to be turned off again
      // here.
      Label10->setWordWrap(false);
      Label10->setGeometry(kListLeft, ComboBoxSpaw2->y() - 20, 160, 20);
      Label10->show();
      Label16->show();
      Label7->setText("PN-79/H-74244");
      break;
    default: break;
  }
  ComboBoxSpaw->setItemIndex(restoring ? figure.ListIndex1 : 0);
  ComboBoxSpawChange();
}

void WeldedPage::RadioGroupAzurClick() {
  RadioGroupCienkiSp->hide();
  // The clamp makes an index of -1 count as the first series, so the cast yields one of the three
  // series.
  const auto series = static_cast<CastellatedSeries>(std::clamp(RadioGroupAzur->itemIndex(), 0, 2));
  ComboBoxSpaw->setItems(castellatedList(series));
  ComboBoxSpaw->setItemIndex(0);
  if (series == CastellatedSeries::Normal) {
    RadioGroupCienkiSp->show();
    // A first setting, for entry 0. ComboBoxSpawChange decides again for the entry that ends up
    // selected.
    RadioGroupCienkiSp->setEnabled(ThinnedAvailableIBeams[0] != 0);
  }
  ComboBoxSpawChange();
}

// Rebuilds the dependent lists from the first list's entry, then recomputes the section. In edit
// mode the stored indices override the current selection, in the first list before its entry is
// read and in the others once they are filled.
void WeldedPage::ComboBoxSpawChange() {
  const int family = RadioGroupSpaw->itemIndex();
  const bool restoring = ctx_.state().FigureEditMode;
  const TSectionFileRec& figure = editedFigure();
  // Both lists are emptied up front, so a family without a second or third list, such as IPBS,
  // reports no old entries through addControls.
  ComboBoxSpaw2->clearItems();
  ComboBoxSpaw3->clearItems();
  if (restoring) ComboBoxSpaw->setItemIndex(figure.ListIndex1);
  const int index = ComboBoxSpaw->itemIndex();
  const std::string entry = entryAt(ComboBoxSpaw, index);
  switch (family) {
    // Positions 0 to 3 offer six variants and later ones five: index 3 gives 6, index 4 gives 5.
    case Hks: ComboBoxSpaw2->setItems(variants(index <= 3 ? 6 : 5)); break;
    case Iks: ComboBoxSpaw2->setItems(variants(countAt(IksVariantCount, index))); break;
    case Iksh: ComboBoxSpaw2->setItems(variants(countAt(IkshVariantCount, index))); break;
    case Wt:
      if (index >= 0 && index <= 5) {
        ComboBoxSpaw2->setItems(WtFlanges.first(static_cast<std::size_t>(wtFlangeCount(entry))));
        ComboBoxSpaw3->setItems(wtWebs(entry));
      }
      break;
    case Castellated: {
      const auto series = static_cast<CastellatedSeries>(std::clamp(RadioGroupAzur->itemIndex(), 0, 2));
      if (index >= 0) {
        // The selection moves to the index castellatedParentIndex returns, so the list can end on
        // another entry than the one picked. The thinned choice below is judged by the moved
        // index, not the picked one.
        const auto moved = static_cast<int>(castellatedParentIndex(series, static_cast<std::size_t>(index)));
        ComboBoxSpaw->setItemIndex(moved);
        if (series == CastellatedSeries::Normal)
          RadioGroupCienkiSp->setEnabled(moved < static_cast<int>(ThinnedAvailableIBeams.size()) &&
                                         ThinnedAvailableIBeams[static_cast<std::size_t>(moved)] != 0);
      }
      break;
    }
    case Tube: ComboBoxSpaw2->setItems(tubeWalls(kWeldedTubeWalls, entry)); break;
    default: break;
  }
  ComboBoxSpaw2->setItemIndex(restoring ? figure.ListIndex2 : 0);
  ComboBoxSpaw3->setItemIndex(restoring ? storedWebIndex_ : 0);
  if (!trying_) ctx_.RecomputeSection();
}

void WeldedPage::ComboBoxSpaw2Change() {
  // No other list depends on this one, so a rebuild is enough.
  if (!trying_) ctx_.RecomputeSection();
}

void WeldedPage::ComboBoxSpaw3Change() {
  if (!trying_) ctx_.RecomputeSection();
}

// Gathers the control values under their widget names for the page definition.
// firstDescribedFamily uses it too, so it must read correctly in the middle of a trial.
void WeldedPage::addControls(PageControls& c) const {
  c.index["RadioGroupSpaw"] = RadioGroupSpaw->itemIndex();
  c.index["RadioGroupAzur"] = RadioGroupAzur->itemIndex();
  c.index["RadioGroupAzur1"] = RadioGroupAzur1->itemIndex();
  c.index["RadioGroupCienkiSp"] = RadioGroupCienkiSp->itemIndex();
  // The index above is reported even when the group is out of use; this entry tells whether the
  // choice applies. isHidden() reflects the group's own hide and show calls, whereas isVisible()
  // would also be false while the sheet itself is not shown.
  if (!RadioGroupCienkiSp->isHidden() && RadioGroupCienkiSp->isEnabled()) c.available.insert("RadioGroupCienkiSp");
  putList(c, "ComboBoxSpaw", ComboBoxSpaw);
  putList(c, "ComboBoxSpaw2", ComboBoxSpaw2);
  putList(c, "ComboBoxSpaw3", ComboBoxSpaw3);
}

}  // namespace tarvo::deded
