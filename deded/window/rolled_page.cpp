// The page "Walcowane": one rolled catalogue profile chosen by family,
// series, designation and a second value. Each choice cascades through the
// handlers below by the rule of the page's controls (a radio group's click
// handler runs when the program changes its index; a list's index runs
// nothing) and ends in a rebuild.

#include <QFont>
#include <QLabel>
#include <QToolButton>
#include <algorithm>
#include <array>

#include "deded/engine/profile_designations.h"
#include "deded/window/radio_group.h"
#include "deded/window/edit_values.h"
#include "deded/window/rolled_page.h"

#include <QLayout>
#include "platform/widgets/drop_down_list.h"
#include "platform/widgets/form_controls.h"

namespace tarvo::deded {

namespace {

// Tells which table fills the second list of an I-beam series; secondEntries and
// ComboBoxWalcChange both select by it.
enum class SecondList { None, HeavyHe, Hd, Hl, Hp };

// One choice of the series group with all that depends on it: the size list, the two labels and
// the kind of second list.
struct Series {
  const char* item;
  DesignationList designations;
  const char* name;      // Label2
  const char* standard;  // Label6
  SecondList second = SecondList::None;
};

// The position in the table is the radio group's index, and a stored figure's Variant is restored
// as that index. Reordering or inserting entries would make stored figures open as another series.
// Index 0 also has a meaning of its own: only there is the thinned choice shown.
const std::array<Series, 14>& iBeamSeries() {
  static const std::array<Series, 14> series{{
      {"Normalny", kNormalIBeamSizes, "Normalny", "PN-91/H-93407"},
      {"IPE", kIpeSizes, "IPE", "PN-H-93419:1997"},
      {"HEAA", kHeSizes, "HEAA", "PN-H-93452:1997"},
      {"HEA", kHeSizes, "HEA", ""},
      {"HEB", kHeSizes, "HEB", "PN-H-93452:1997"},
      {"HEM", kHeSizes, "HEM", "PN-H-93452:1997"},
      {"HE", kHeavyHeSizes, "HE", "", SecondList::HeavyHe},
      {"HD", kHdSizes, "HD", "", SecondList::Hd},
      {"HL", kHlDesignations, "HL", "", SecondList::Hl},
      {"HP", kHpSizes, "HP", "", SecondList::Hp},
      {"IPEo,v", kIpeOvDesignations, "IPEo,v", ""},
      {"IPEa", kIpeSizes, "IPEa", ""},
      {"IPE 750", kIpe750Suffixes, "IPE 750x", ""},
      {"wg GOST", kGostIBeamSizes, "GOST", "GOST 8239-89"},
  }};
  return series;
}

// The same rule of position holds here: Variant 2 of a channel restores as "UAP", and the thinned
// choice belongs to index 0.
const std::array<Series, 5>& channelSeries() {
  static const std::array<Series, 5> series{{
      {"Normalny", kNormalChannelSizes, "Normalny", "PN-86/H-93403"},
      {"Ekonomiczny", kEconomicChannelSizes, "CE", "PN-71/H-93451"},
      {"UAP", kUapSizes, "UAP", ""},
      {"UAE", kUaeSizes, "UAE", ""},
      {"wg GOST", kGostChannelSizes, "GOST", "GOST 8239-89"},
  }};
  return series;
}

template <std::size_t N>
const Series& seriesAt(const std::array<Series, N>& table, int index) {
  // Clamping keeps an index left over from another family, or -1 for no choice, inside the table:
  // with 14 entries -1 reads entry 0 and 20 reads entry 13.
  return table[static_cast<std::size_t>(std::clamp<int>(index, 0, static_cast<int>(N) - 1))];
}

template <std::size_t N>
QStringList itemsOf(const std::array<Series, N>& table) {
  QStringList items;
  for (const Series& s : table) items << QString::fromUtf8(s.item);
  return items;
}

// Families 0 and 6 offer the I-beams, 1 the channels.
bool iBeamFamily(int family) { return family == 0 || family == 6; }

// The table runs parallel to the size list, nonzero meaning that a thinned form exists. No
// selection (-1) or an index past the table's end counts as not available.
bool thinnedAvailable(std::span<const std::uint8_t> table, int index) {
  return index >= 0 && index < static_cast<int>(table.size()) && table[static_cast<std::size_t>(index)] != 0;
}

constexpr int kFamilyLeft = 8, kGroupsTop = 30, kGroupsHeight = 300;
// The series group ends at the sketch (x = 272); narrower side margins give
// its longest caption ("Ekonomiczny") the room it needs.
constexpr int kFamilyWidth = 144, kSeriesLeft = 154, kSeriesWidth = 118;
constexpr int kSeriesColumn = 420;  // lists beside the thinned choice, right of the sketch
constexpr int kSingleColumn = 158;  // lists of the families without a series
constexpr int kSingleWidth = 112;   // wide enough for "100x100x11", short of the sketch
constexpr int kNameTop = 94, kListTop = 124, kSecondCaptionTop = 165, kSecondTop = 180;

void placeX(QWidget* w, int left) { w->move(left, w->y()); }
void placeY(QWidget* w, int top) { w->move(w->x(), top); }

}  // namespace

RolledPage::RolledPage(PageContext& context, QWidget* sheet) : CataloguePage(context, sheet) {
  Label1 = named(new QLabel("Przekroje walcowane", sheet), "Label1", {8, 6, 300, 18});
  QFont bold = Label1->font();
  bold.setBold(true);
  Label1->setFont(bold);

  RadioGroupWalc = named(new RadioGroup(sheet), "RadioGroupWalc", {kFamilyLeft, kGroupsTop, kFamilyWidth, kGroupsHeight});
  RadioGroupWalc->setItems({"Dwuteownik", "Ceownik", QString::fromUtf8("Kątownik Równy"),
                            QString::fromUtf8("Kątownik Nierów."), "Teownik Wysoki", "Teownik Niski",
                            "1/2 dwuteownika", "Zetownik", QString::fromUtf8("Rura okrągła")});
  // The index is set before the handler is attached. The other way round, a change of index would
  // start the cascade on controls that the lines below have yet to create. The groups further down
  // follow the same order.
  RadioGroupWalc->setItemIndex(0);
  RadioGroupWalc->setClickHandler([this] { RadioGroupWalcClick(); });

  RadioGroupTypWalc = named(new RadioGroup(sheet), "RadioGroupTypWalc", {kSeriesLeft, kGroupsTop, kSeriesWidth, kGroupsHeight});
  RadioGroupTypWalc->layout()->setContentsMargins(4, 4, 2, 4);
  RadioGroupTypWalc->setTitle(" Dwuteownik ");
  RadioGroupTypWalc->setItems(itemsOf(iBeamSeries()));
  RadioGroupTypWalc->setItemIndex(0);
  RadioGroupTypWalc->setClickHandler([this] { RadioGroupTypWalcClick(); });

  Label2 = named(new QLabel("Normalny", sheet), "Label2", {kSeriesColumn, kNameTop, 200, 26});
  QFont large = Label2->font();
  large.setPixelSize(18);
  large.setBold(true);
  Label2->setFont(large);
  ComboBoxWalc = named(new DropDownList(sheet), "ComboBoxWalc", {kSeriesColumn, kListTop, 110, 24});
  ComboBoxWalc->setItems(kNormalIBeamSizes);
  ComboBoxWalc->setItemIndex(0);
  ComboBoxWalc->setChangeHandler([this] { ComboBoxWalcChange(); });
  ComboBoxWalc->setEnterHandler([this] { ComboBoxWalcChange(); });

  RadioGroupCienki = named(new RadioGroup(sheet), "RadioGroupCienki", {kSeriesColumn, 220, 110, 60});
  RadioGroupCienki->setItems({QString::fromUtf8("Zwykły"), "Pocieniony"});
  RadioGroupCienki->setItemIndex(0);
  RadioGroupCienki->setClickHandler([this] { RadioGroupCienkiClick(); });

  Label3 = named(new QLabel(QString::fromUtf8("Grubość"), sheet), "Label3", {kSingleColumn, kSecondCaptionTop, 100, 16});
  // The page starts with the ordinary I-beams, which have no second value, so this caption and the
  // second list start hidden.
  Label3->hide();
  ComboBoxWalc2 = named(new DropDownList(sheet), "ComboBoxWalc2", {kSeriesColumn, kSecondTop, 110, 24});
  ComboBoxWalc2->setChangeHandler([this] { ComboBoxWalc2Change(); });
  ComboBoxWalc2->setEnterHandler([this] { ComboBoxWalc2Change(); });
  ComboBoxWalc2->hide();

  RadioGroupWalcZet = named(new RadioGroup(sheet), "RadioGroupWalcZet", {kSingleColumn, 200, 96, 60});
  RadioGroupWalcZet->setItems({"wg PN", "wg DIN"});
  RadioGroupWalcZet->setItemIndex(0);
  RadioGroupWalcZet->setClickHandler([this] { RadioGroupWalcZetClick(); });
  RadioGroupWalcZet->hide();

  Label6Walc = named(new QLabel("PN-91/H-93407", sheet), "Label6", {274, 250, 200, 18});
  Label15 = named(new QLabel("przewodowa bez szwu", sheet), "Label15", {kFamilyLeft + 144 + 20, 36, 160, 16});
  Label15->hide();
}

// Setting up runs in restoring mode when an existing figure is edited: while FigureEditMode is
// true, the handlers take their indices from editedFigure() and not from the defaults. If the
// catalogue cannot be entered, the controls are left as they are.
void RolledPage::TabSheetWalcShow() {
  if (!enterCatalogue(SectionPage::Rolled, ClosingWhileReturning::Offered)) return;
  // Starts disabled; ComboBoxWalcChange enables it again when the chosen size has a thinned form.
  RadioGroupCienki->setEnabled(false);
  Label15->hide();
  RadioGroupWalcZet->hide();
  placeY(ComboBoxWalc2, kSecondTop);
  ctx_.state().FigureEditMode = figureOnPage(pageCode(SectionPage::Rolled));
  // A change of family runs the family choice with the family the page
  // last set up; it runs once more below from a fresh start.
  RadioGroupWalc->setItemIndex(ctx_.state().FigureEditMode ? editedFigure().Family : 0);
  // For families 0 and 6 this makes the run below skip the refilling of the series group. If the
  // page was left on another family, the index change above has already done that.
  PreviousRolledFamily = 0;
  RadioGroupWalcClick();
  if (ctx_.state().FigureEditMode) {
    // Restoring suppresses the rebuild at the end of ComboBoxWalcChange, so it is made here once
    // every index is in place. The mode is cleared only afterwards; from then on the handlers
    // treat a change as a fresh choice.
    ctx_.RecomputeSection();
    ctx_.state().FigureEditMode = false;
  }
}

// Sets up the page for a family in three steps: the switch arranges and fills the controls, then
// the series and size indices are set, and ComboBoxWalcChange completes the second list. A fresh
// choice begins at series 0 and the first described size, a restored one at the figure's stored
// indices.
void RolledPage::RadioGroupWalcClick() {
  const int family = RadioGroupWalc->itemIndex();
  const bool restoring = ctx_.state().FigureEditMode;
  const TSectionFileRec& figure = editedFigure();
  Label15->hide();
  RadioGroupWalcZet->hide();
  // Must come before the switch, because case 7 reads this group for its standard label. A changed
  // index runs this method once more from within; that inner run finds the index already set and
  // goes no deeper.
  if (restoring && figure.Family == 7) RadioGroupWalcZet->setItemIndex(figure.Option1);

  // Moves the size list and its caption to the place of the hidden series group. The families with
  // a series move them back to the column of the thinned choice.
  auto singleColumn = [this](int width) {
    placeX(ComboBoxWalc, kSingleColumn);
    ComboBoxWalc->resize(width, ComboBoxWalc->height());
    placeX(Label2, kSingleColumn);
  };
  auto familyLabels = [this](const char* name, const char* standard) {
    Label2->setText(QString::fromUtf8(name));
    Label6Walc->setText(QString::fromUtf8(standard));
  };
  switch (family) {
    case 0:
    case 6:
      // Going between 0 and 6 needs no new layout, since both offer the same series. Coming from
      // any other family, such as 1, the items, title and positions have to be put back.
      if (!iBeamFamily(PreviousRolledFamily)) {
        RadioGroupTypWalc->setItems(itemsOf(iBeamSeries()));
        RadioGroupTypWalc->setItemIndex(0);
        RadioGroupTypWalc->setTitle(" Dwuteownik ");
        RadioGroupTypWalc->setGeometry(kSeriesLeft, RadioGroupWalc->y(), RadioGroupTypWalc->width(),
                                       RadioGroupWalc->height());
        RadioGroupTypWalc->show();
        ComboBoxWalc->setGeometry(RadioGroupCienki->x(), kListTop, 110, ComboBoxWalc->height());
        placeX(Label2, RadioGroupCienki->x());
        ComboBoxWalc2->move(RadioGroupCienki->x(), kSecondTop);
      }
      break;
    case 1:
      RadioGroupTypWalc->setItems(itemsOf(channelSeries()));
      RadioGroupTypWalc->setItemIndex(restoring ? figure.Variant : 0);
      RadioGroupTypWalc->setTitle(" Ceownik ");
      RadioGroupTypWalc->setGeometry(kSeriesLeft, 90, RadioGroupTypWalc->width(), 205);
      RadioGroupTypWalc->show();
      ComboBoxWalc->setGeometry(RadioGroupCienki->x(), kListTop, 110, ComboBoxWalc->height());
      placeX(Label2, RadioGroupCienki->x());
      break;
    case 2:
    case 3: {
      RadioGroupTypWalc->hide();
      RadioGroupCienki->hide();
      const bool equal = family == 2;
      ComboBoxWalc->setItems(equal ? kEqualAngleSizes : kUnequalAngleSizes);
      singleColumn(kSingleWidth);
      Label3->move(kSingleColumn, kSecondCaptionTop);
      ComboBoxWalc2->move(kSingleColumn, kSecondTop);
      familyLabels(equal ? "Równe" : "Nierówne", equal ? "PN-84/H-93401+DIN 1028" : "PN-81/H-93402+DIN 1029");
      Label3->show();
      // Only a provisional filling: the final size index is set after the switch, and
      // ComboBoxWalcChange then refills this list for that size.
      ComboBoxWalc2->setItems(secondListOf(equal ? kEqualAngleThicknesses : kUnequalAngleThicknesses,
                                           entryAt(ComboBoxWalc, ComboBoxWalc->itemIndex())));
      ComboBoxWalc2->show();
      break;
    }
    case 4:
    case 5:
      RadioGroupTypWalc->hide();
      RadioGroupCienki->hide();
      ComboBoxWalc2->hide();
      Label3->hide();
      ComboBoxWalc->setItems(family == 4 ? kTallTeeDesignations : kShortTeeDesignations);
      singleColumn(kSingleWidth);
      familyLabels(family == 4 ? "T Wysoki" : "T Niski", "PN-91/H-93406+DIN 1024");
      break;
    case 7: {
      RadioGroupCienki->hide();
      RadioGroupTypWalc->hide();
      ComboBoxWalc2->hide();
      Label3->hide();
      RadioGroupWalcZet->move(kSingleColumn, 200);
      RadioGroupWalcZet->show();
      singleColumn(kSingleWidth);
      // The two standards have different size lists, so this must be known before the stored size
      // index is applied. Option1 equal to 1 stands for DIN.
      const bool din = (restoring ? figure.Option1 : RadioGroupWalcZet->itemIndex()) == 1;
      ComboBoxWalc->setItems(din ? kZeeDesignationsDin : kZeeDesignationsPn);
      familyLabels("Zetownik", RadioGroupWalcZet->itemIndex() == 1 ? "DIN 1027" : "PN-65/H-93405");
      break;
    }
    case 8:
      RadioGroupTypWalc->hide();
      RadioGroupCienki->hide();
      singleColumn(kSingleWidth);
      ComboBoxWalc2->move(kSingleColumn, ComboBoxWalc2->y());
      Label3->move(kSingleColumn, kSecondCaptionTop);
      Label2->setText(QString::fromUtf8("Średnica"));
      Label15->move(RadioGroupWalc->x() + RadioGroupWalc->width() + 20, Label15->y());
      // Shown for this family alone; the hide at the top of the method removes it for every other
      // one.
      Label15->show();
      ComboBoxWalc->setItems(kSeamlessTubeDiameters);
      ComboBoxWalc2->setItems(tubeWalls(kSeamlessTubeWalls, entryAt(ComboBoxWalc, ComboBoxWalc->itemIndex())));
      ComboBoxWalc2->show();
      Label3->show();
      Label6Walc->setText("PN-80/H-74219");
      break;
    default: break;
  }
  // Read at the next family choice to tell whether the I-beam layout is still in place.
  PreviousRolledFamily = family;
  // A changed index runs RadioGroupTypWalcClick, which refills the size list for I-beams, channels
  // and tubes. The size index therefore has to follow this line, or it would be set on the old
  // list.
  RadioGroupTypWalc->setItemIndex(restoring ? figure.Variant : 0);
  ComboBoxWalc->setItemIndex(restoring ? figure.ListIndex1 : firstDescribedSize());
  // Setting a list's index runs no handler, so the last step of the cascade is called by hand.
  ComboBoxWalcChange();
}

// Refills the size list for the chosen series, decides which of the extra controls are visible,
// and passes on to ComboBoxWalcChange. It can also be reached from within RadioGroupWalcClick,
// through a change of the series index.
void RolledPage::RadioGroupTypWalcClick() {
  const int family = RadioGroupWalc->itemIndex();
  const int series = RadioGroupTypWalc->itemIndex();
  if (iBeamFamily(family)) ComboBoxWalc->setItems(seriesAt(iBeamSeries(), series).designations);
  else if (family == 1) ComboBoxWalc->setItems(seriesAt(channelSeries(), series).designations);
  else if (family == 8) ComboBoxWalc->setItems(kSeamlessTubeDiameters);
  // Hidden first and shown again only for series 0 of the I-beams and channels; choosing "IPE",
  // index 1, leaves it hidden.
  RadioGroupCienki->hide();
  if (iBeamFamily(family) || family == 1) {
    ComboBoxWalc2->hide();
    ComboBoxWalc2->setItemIndex(-1);
    Label3->hide();
  }
  if (iBeamFamily(family)) {
    const Series& s = seriesAt(iBeamSeries(), series);
    Label2->setText(QString::fromUtf8(s.name));
    Label6Walc->setText(QString::fromUtf8(s.standard));
    if (series == 0) RadioGroupCienki->show();
    // These three series show a second list for whatever size is chosen. In the HL series only one
    // size has suffixes, so visibility is left to ComboBoxWalcChange and only the items, the same
    // each time, are filled here.
    if (s.second == SecondList::HeavyHe || s.second == SecondList::Hd || s.second == SecondList::Hp)
      ComboBoxWalc2->show();
    if (s.second == SecondList::Hl) ComboBoxWalc2->setItems(kHlSuffixes);
  } else if (family == 1) {
    const Series& s = seriesAt(channelSeries(), series);
    Label2->setText(QString::fromUtf8(s.name));
    Label6Walc->setText(QString::fromUtf8(s.standard));
    if (series == 0) RadioGroupCienki->show();
  }
  // Has to follow setItems above, as the index refers to the new size list.
  ComboBoxWalc->setItemIndex(ctx_.state().FigureEditMode ? editedFigure().ListIndex1 : firstDescribedSize());
  ComboBoxWalcChange();
}

// Gives the second list for an entry without touching a control, so it can be asked about sizes
// that are not selected. For angles and I-beams it must agree with what ComboBoxWalcChange puts
// into the list. Channels, tees, zees and tubes get an empty list here.
DesignationList RolledPage::secondEntries(const std::string& entry) const {
  const int family = RadioGroupWalc->itemIndex();
  if (family == 2) return secondListOf(kEqualAngleThicknesses, entry);
  if (family == 3) return secondListOf(kUnequalAngleThicknesses, entry);
  if (!iBeamFamily(family)) return {};
  switch (seriesAt(iBeamSeries(), RadioGroupTypWalc->itemIndex()).second) {
    case SecondList::HeavyHe: return secondListOf(kHeavyHeSuffixes, entry);
    case SecondList::Hd: return secondListOf(kHdSuffixes, entry);
    case SecondList::Hp: return secondListOf(kHpSuffixes, entry);
    // One HL entry alone carries suffixes; for the others the empty result matches the hidden
    // second list.
    case SecondList::Hl: return entry == kHlWithSuffixes ? kHlSuffixes : DesignationList{};
    case SecondList::None: return {};
  }
  return {};
}

// The names are the keys under which addControls reports the two lists. The answer depends on the
// family and series groups and on the items of ComboBoxWalc, so all of these must be set before
// the call.
int RolledPage::firstDescribedSize() const {
  return firstDescribedEntry("ComboBoxWalc", ComboBoxWalc, "ComboBoxWalc2",
                             [this](const std::string& entry) { return secondEntries(entry); });
}

// Last step of the cascade: fits the second list and the thinned choice to the chosen size, then
// rebuilds, or while restoring applies the figure's remaining indices instead.
void RolledPage::ComboBoxWalcChange() {
  const int family = RadioGroupWalc->itemIndex();
  const int series = RadioGroupTypWalc->itemIndex();
  const int index = ComboBoxWalc->itemIndex();
  const std::string entry = entryAt(ComboBoxWalc, index);
  if (iBeamFamily(family)) {
    const Series& s = seriesAt(iBeamSeries(), series);
    if (series == 0) RadioGroupCienki->setEnabled(thinnedAvailable(ThinnedAvailableIBeams, index));
    if (s.second == SecondList::HeavyHe) ComboBoxWalc2->setItems(secondListOf(kHeavyHeSuffixes, entry));
    if (s.second == SecondList::Hd) ComboBoxWalc2->setItems(secondListOf(kHdSuffixes, entry));
    if (s.second == SecondList::Hp) ComboBoxWalc2->setItems(secondListOf(kHpSuffixes, entry));
    // The suffixes were filled with the series, so only the visibility changes with the size.
    if (s.second == SecondList::Hl) ComboBoxWalc2->setVisible(entry == kHlWithSuffixes);
  } else if (family == 1) {
    RadioGroupCienki->setEnabled(thinnedAvailable(ThinnedAvailableChannels, index));
  } else if (family == 2) {
    ComboBoxWalc2->setItems(secondListOf(kEqualAngleThicknesses, entry));
  } else if (family == 3) {
    ComboBoxWalc2->setItems(secondListOf(kUnequalAngleThicknesses, entry));
  } else if (family == 8) {
    ComboBoxWalc2->setItems(tubeWalls(kSeamlessTubeWalls, entry));
  }
  if (family == 2 || family == 3 || family == 8) ComboBoxWalc2->show();
  const bool restoring = ctx_.state().FigureEditMode;
  const TSectionFileRec& figure = editedFigure();
  // Set after the list has been refilled, since the old index may not exist among the new entries.
  // A fresh choice of size starts at the first one.
  ComboBoxWalc2->setItemIndex(restoring ? figure.ListIndex2 : 0);
  // If "Pocieniony" was chosen and the new size has no thinned form, the choice falls back to
  // "Zwykły"; otherwise a disabled group would go on reporting index 1.
  if (!RadioGroupCienki->isEnabled()) RadioGroupCienki->setItemIndex(0);
  if (restoring) {
    // Option1 has two meanings by family: the standard for family 7, the thinned choice for the
    // rest.
    if (figure.Family == 7) RadioGroupWalcZet->setItemIndex(figure.Option1);
    else RadioGroupCienki->setItemIndex(figure.Option1);
  } else {
    ctx_.RecomputeSection();
  }
}

void RolledPage::ComboBoxWalc2Change() { ctx_.RecomputeSection(); }

void RolledPage::RadioGroupCienkiClick() { ctx_.RecomputeSection(); }

// The standard changes the size list itself, so the whole family setup runs again and not just a
// rebuild.
void RolledPage::RadioGroupWalcZetClick() { RadioGroupWalcClick(); }

// Reports the state of all four groups and both lists, hidden ones included, whose index is the
// one last set. The reader has to judge by the family which of them count.
void RolledPage::addControls(PageControls& c) const {
  c.index["RadioGroupWalc"] = RadioGroupWalc->itemIndex();
  c.index["RadioGroupTypWalc"] = RadioGroupTypWalc->itemIndex();
  c.index["RadioGroupCienki"] = RadioGroupCienki->itemIndex();
  c.index["RadioGroupWalcZet"] = RadioGroupWalcZet->itemIndex();
  putList(c, "ComboBoxWalc", ComboBoxWalc);
  putList(c, "ComboBoxWalc2", ComboBoxWalc2);
}

}  // namespace tarvo::deded
