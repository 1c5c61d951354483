// The page "Zestawy": sets of two to four equal profiles. The page keeps
// `CurrentDefinition` itself (family, source, series, designation, second
// list, arrangement and the two distances), shows the arrangements of the
// family as picture buttons and the distance edits each arrangement needs,
// and restores itself from a set read from a section file.

#include <QAbstractButton>
#include <QButtonGroup>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QIcon>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QToolButton>
#include <cmath>
#include <optional>

#include "common/core/number_format.h"
#include "common/core/user_interface.h"
#include "common/ui/numeric_keys.h"
#include "deded/engine/number_text.h"
#include "deded/window/radio_group.h"
#include "deded/window/set_lists.h"
#include "deded/window/t_form_przewiazki.h"
#include "deded/window/zestawy_page.h"
#include "platform/core/file_binding.h"
#include "platform/widgets/form_controls.h"
#include "platform/widgets/numeric_edit.h"

namespace tarvo::deded {

namespace {

constexpr int kSetsPage = 3;
constexpr int kPictureButton = 44;

// A file name is the prefix, a number and ".BMP", and button k shows number first + k - 1. Family
// 2 has KR0.BMP to KR6.BMP, so its button 5 shows KR4.BMP.
struct PictureFiles {
  const char* prefix;
  int first;  // number of the first file
  int count;  // buttons of the family
};
// Indexed by family, in the order of the items in RadioGroupUklad.
constexpr PictureFiles kPictures[7] = {{"2T", 1, 3}, {"C", 1, 3},  {"KR", 0, 7}, {"KN", 0, 11},
                                       {"R", 1, 4},  {"PK", 1, 2}, {"PP", 1, 3}};

struct DistanceEdit {
  const char* caption;
  const char* hint;
};
// The default texts go to Params[2] and Params[3]. An empty `h` or `v` leaves that edit hidden,
// though its default text is still written to the definition.
struct Arrangement {
  const char* first;                  // default of text 3
  const char* second;                 // default of text 4; null keeps it
  std::optional<DistanceEdit> h, v;   // the edits shown
  bool negativeH = false, negativeV = false;
  bool battens = false;
};

constexpr DistanceEdit kAxes{"Rozstaw", " Rozstaw między osiami"};
constexpr DistanceEdit kWidth{"Szerokość", " Szerokość przekroju"};
constexpr DistanceEdit kHeight{"Wysokość", " Wysokość przekroju"};
constexpr DistanceEdit kAxesH{"Rozstaw H", " Pozioma odległość między osiami"};
constexpr DistanceEdit kAxesV{"Rozstaw V", " Pionowa odległość między osiami"};
constexpr DistanceEdit kAnglesH{"Rozstaw H", " Pozioma odległość między kątownikami"};
constexpr DistanceEdit kAnglesV{"Rozstaw V", " Pionowa odległość między kątownikami"};
constexpr DistanceEdit kAnglesGap{"Rozstaw", " Odległość między kątownikami"};
constexpr DistanceEdit kOuterWidth{"Szerokość", " Pozioma szerokość przekroju"};

// What arrangement button k (1..11) of `family` shows and writes.
Arrangement arrangementOf(int family, int k) {
  // Starting point for buttons 2 to 11: 10 mm twice, no edits, battens offered. A case changes
  // just what differs, so family 3 with button 4 keeps both texts and adds the gap edit.
  Arrangement a{"10 mm", "10 mm", std::nullopt, std::nullopt};
  a.battens = true;
  switch (k) {
    case 1:
      // This replaces the whole record, so `battens` falls back to false and has to be set again
      // below. The null second text makes SpeedButtonUkladClick leave Params[3] as it is.
      a = {"200 mm", nullptr, std::nullopt, std::nullopt};
      if (family >= 4) a.h = kAxes;
      a.battens = family >= 4;
      break;
    case 2:
      a.first = a.second = "200 mm";
      if (family == 0) a.h = DistanceEdit{"Rozstaw", " Osiowy rozstaw dwuteowników"};
      else if (family <= 3) a.h = kWidth;
      else if (family == 5)
        a.h = DistanceEdit{"Rozstaw poziomy", " Pozioma odległość między osiami"},
        a.v = DistanceEdit{"Rozstaw pionowy", " Pionowa odległość między osiami"};
      else a.h = kAxes;
      break;
    case 3:
      // Family 1 gets 10 mm and 200 mm with one edit, family 4 gets 200 mm twice with both edits.
      // Family 0 gets 200 mm twice with no edit and no battens.
      a.first = family == 1 || family == 2 ? "10 mm" : "200 mm";
      a.second = "200 mm";
      if (family == 1) a.h = DistanceEdit{"Rozstaw", " Odległość między ceownikami"};
      if (family == 2) a.h = kAnglesGap;
      if (family == 3) a.h = kWidth;
      if (family == 4 || family == 6) a.h = kAxesH, a.v = kAxesV;
      a.battens = family >= 1;
      break;
    case 4:
      if (family == 4) a.first = a.second = "200 mm";
      // The comma operator joins the assignments into one statement, so the whole row depends on
      // the `if`. Split at the commas without braces, the later ones would apply to other families
      // too.
      if (family == 2) a.h = kAnglesH, a.v = kAnglesV, a.negativeH = a.negativeV = true;
      if (family == 3) a.h = kAnglesGap;
      if (family == 4) a.h = kAxesH, a.v = kAxesV;
      break;
    case 5:
      // Family 2 is mixed here: text 3 becomes 200 mm, text 4 keeps 10 mm, and only the vertical
      // distance may be negative.
      if (family == 2) a.first = "200 mm", a.h = kOuterWidth, a.v = kAnglesV, a.negativeV = true;
      if (family == 3) a.h = kAnglesGap;
      break;
    case 6:
      if (family == 2) a.first = a.second = "200 mm", a.h = kWidth, a.v = kHeight;
      if (family == 3) a.h = kAnglesH, a.v = kAnglesV, a.negativeH = a.negativeV = true;
      break;
    case 7:
      if (family == 2 || family == 3) a.h = kAnglesH, a.v = kAnglesV;
      if (family == 3) a.negativeH = a.negativeV = true;
      break;
    case 8:
    // From here on the family is not tested: in kPictures only family 3 has more than seven
    // buttons.
    case 9:
      a.first = "200 mm";
      a.h = kOuterWidth, a.v = DistanceEdit{"Rozstaw", " Pionowa odległość między kątownikami"};
      a.negativeH = a.negativeV = true;
      break;
    case 10: a.first = a.second = "200 mm", a.h = kWidth, a.v = kHeight; break;
    default: a.h = kAnglesH, a.v = kAnglesV; break;
  }
  return a;
}

QStringList toItems(const std::vector<std::string_view>& list) {
  QStringList out;
  // The length is passed along because a string_view need not end with a zero byte.
  for (std::string_view s : list) out << QString::fromUtf8(s.data(), static_cast<int>(s.size()));
  return out;
}

// `number` counts from 1: 1 is the designation, 2 the entry of the second list, 3 and 4 the
// distances H and V. The text is cut to the length the record allows, which has its own constant
// for the first text.
void setParam(TSectionDefRec& def, int number, const QString& text) {
  const std::size_t length = number == 1 ? TSectionDefRec::kFirstParamLength : TSectionDefRec::kParamLength;
  def.Params[static_cast<std::size_t>(number - 1)] = firstCharacters(text.toStdString(), length);
}

}  // namespace

// Creates the controls; lists, pictures and distances are filled once TabSheetZestawyShow runs.
// The controls have `sheet` or Panel2 as their Qt parent, which deletes them, so the page holds
// plain pointers.
ZestawyPage::ZestawyPage(PageContext& context, QWidget* sheet) : WindowPage(context, sheet) {
  Label17 = named(new QLabel("Zestawy jednakowych profili", sheet), "Label17", {8, 6, 250, 18});
  QFont bold = Label17->font();
  bold.setBold(true);
  Label17->setFont(bold);
  RadioGroupUklad = named(new RadioGroup(sheet), "RadioGroupUklad", {8, 30, 124, 170});
  RadioGroupUklad->setItems({"Dwuteowniki", "Ceowniki", QString::fromUtf8("Kątowniki R"), QString::fromUtf8("Kątowniki N"),
                             QString::fromUtf8("Rury okrągłe"), "R.kwadratowe", QString::fromUtf8("R.prostokątne")});
  RadioGroupUklad->setItemIndex(0);
  RadioGroupUklad->setClickHandler([this] { RadioGroupUkladClick(); });
  RadioGroupUkladWybor = named(new RadioGroup(sheet), "RadioGroupUkladWybor", {8, 206, 124, 60});
  // setRadioItems compares its argument with the group members, so a group must be stored in its
  // member before this call. Creating the groups in the order of those tests keeps it from reading
  // a pointer not yet set.
  setRadioItems(RadioGroupUkladWybor, {"Walcowane", "Spawane"}, 0);
  RadioGroupUkladWybor->setClickHandler([this] { RadioGroupUkladWyborClick(); });
  RadioGroupUkladTyp = named(new RadioGroup(sheet), "RadioGroupUkladTyp", {138, 30, 116, 170});
  RadioGroupUkladTyp->setTitle(" Dwuteowniki  ");
  setRadioItems(RadioGroupUkladTyp, {"Normalne", "IPE", "HEAA", "HEA", "HEB", "HEM", "wg GOST"}, 0);
  RadioGroupUkladTyp->setClickHandler([this] { RadioGroupUkladTypClick(); });

  Label18 = named(new QLabel("Normalne", sheet), "Label18", {410, 28, 120, 22});
  QFont big = Label18->font();
  big.setPixelSize(17);
  big.setBold(true);
  Label18->setFont(big);
  ComboBoxUklad = named(new QComboBox(sheet), "ComboBoxUklad", {410, 52, 110, 22});
  // QComboBox sends `activated` for a choice by the user and not for setCurrentIndex, so the code
  // can refill the lists without starting this handler.
  connect(ComboBoxUklad, &QComboBox::activated, this, [this] { ComboBoxUkladChange(); });
  RadioGroupUkladCienki = named(new RadioGroup(sheet), "RadioGroupUkladCienki", {526, 28, 110, 56});
  setRadioItems(RadioGroupUkladCienki, {QString::fromUtf8("Zwykłe"), "Pocienione"}, 0);
  RadioGroupUkladCienki->setClickHandler([this] { ComboBoxUkladChange(); });
  Label19 = named(new QLabel(QString::fromUtf8("Grubość"), sheet), "Label19", {410, 80, 110, 16});
  ComboBoxUklad2 = named(new QComboBox(sheet), "ComboBoxUklad2", {410, 96, 110, 22});
  connect(ComboBoxUklad2, &QComboBox::activated, this, [this] { ComboBoxUklad2Change(); });
  Label19->hide(), ComboBoxUklad2->hide();

  // The buttons stand 46 apart: the panel is 11 * 46 + 6 = 512 wide, and button 3 starts at 4 + 2
  // * 46 = 96.
  Panel2 = named(new QFrame(sheet), "Panel2", {120, 346, 11 * (kPictureButton + 2) + 6, kPictureButton + 8});
  Panel2->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  auto* group = new QButtonGroup(Panel2);
  group->setExclusive(true);
  for (int k = 0; k < 11; ++k) {
    auto* b = named(new QToolButton(Panel2), ("SpeedButton" + std::to_string(k + 1)).c_str(),
                    {4 + k * (kPictureButton + 2), 4, kPictureButton, kPictureButton});
    b->setCheckable(true);
    b->setIconSize({40, 40});
    group->addButton(b);
    // `k` is captured by value, so a button keeps its own number. The array counts from 0, the
    // arrangements from 1.
    connect(b, &QToolButton::clicked, this, [this, k] { SpeedButtonUkladClick(k + 1); });
    SetButtons[static_cast<std::size_t>(k)] = b;
  }
  SetButtons[0]->setChecked(true);

  LabelH = named(new QLabel("LabelH", sheet), "LabelH", {410, 130, 150, 16});
  EditUkladH = named(new NumericEdit(sheet), "EditUkladH", {410, 146, 90, 22});
  UpDownUkladH = named(new UpDown(sheet), "UpDownUkladH", {500, 146, 17, 22});
  LabelV = named(new QLabel("LabelV", sheet), "LabelV", {410, 174, 150, 16});
  EditUkladV = named(new NumericEdit(sheet), "EditUkladV", {410, 190, 90, 22});
  UpDownUkladV = named(new UpDown(sheet), "UpDownUkladV", {500, 190, 17, 22});
  for (NumericEdit* edit : {EditUkladH, EditUkladV})
    edit->setKeyPressHandler([this, edit](char& key) { EditUkladKeyPress(edit, key); });
  UpDownUkladH->setClickHandler([this](UpDownButton b) { UpDownUkladClick(EditUkladH, b == UpDownButton::Up); });
  UpDownUkladV->setClickHandler([this](UpDownButton b) { UpDownUkladClick(EditUkladV, b == UpDownButton::Up); });
  LabelPrzewiazki = named(new QToolButton(sheet), "LabelPrzewiazki", {410, 222, 110, 22});
  LabelPrzewiazki->setText(QString::fromUtf8("Przewiązki"));
  LabelPrzewiazki->setAutoRaise(true);
  LabelPrzewiazki->setCursor(Qt::PointingHandCursor);
  QFont link = LabelPrzewiazki->font();
  link.setBold(true);
  link.setUnderline(true);
  LabelPrzewiazki->setFont(link);
  QPalette red = LabelPrzewiazki->palette();
  red.setColor(QPalette::ButtonText, Qt::red);
  LabelPrzewiazki->setPalette(red);
  connect(LabelPrzewiazki, &QToolButton::clicked, this, [this] { LabelPrzewiazkiClick(); });
  hideSetDistances();
}

// Replaces the items while the handler is detached, then attaches the one belonging to the group.
// RadioGroupUklad is not among the groups known here and would be left without a handler, so
// restoreSetsPage treats it separately. Callers pass index -1 with an empty list.
void ZestawyPage::setRadioItems(RadioGroup* group, const QStringList& items, int index) {
  // The handler is the caller's to run: new items are no user's choice.
  group->setClickHandler(nullptr);
  group->setItems(items);
  group->setItemIndex(index);
  if (group == RadioGroupUkladWybor) group->setClickHandler([this] { RadioGroupUkladWyborClick(); });
  else if (group == RadioGroupUkladTyp) group->setClickHandler([this] { RadioGroupUkladTypClick(); });
  else if (group == RadioGroupUkladCienki) group->setClickHandler([this] { ComboBoxUkladChange(); });
}

// Returns the distance area to its empty state and withdraws the permission for a minus sign.
// Callers show edits and set the two flags after this call, or it would undo them.
void ZestawyPage::hideSetDistances() {
  for (QWidget* w : std::initializer_list<QWidget*>{LabelH, EditUkladH, UpDownUkladH, LabelV, EditUkladV, UpDownUkladV,
                                                    LabelPrzewiazki})
    w->hide();
  SpacingHNegative = SpacingVNegative = false;
}

// `second` picks the V controls, otherwise the H ones. The text is only displayed; the caller
// keeps Params[2] or Params[3] in step with it.
void ZestawyPage::showSetDistance(bool second, const char* caption, const char* hint, const QString& text) {
  QLabel* label = second ? LabelV : LabelH;
  NumericEdit* edit = second ? EditUkladV : EditUkladH;
  label->setText(QString::fromUtf8(caption));
  label->show();
  (second ? UpDownUkladV : UpDownUkladH)->show();
  edit->setToolTip(QString::fromUtf8(hint));
  edit->setText(text);
  edit->show();
}

// Loads the pictures of the family into a temporary list before touching an icon, so one missing
// or unreadable file leaves the whole row hidden instead of half of it. The user is then told the
// file name and the result is false. `family` must be 0 to 6, as it indexes kPictures.
bool ZestawyPage::loadSetPictures(int family) {
  for (QToolButton* b : SetButtons) b->hide();
  const PictureFiles& files = kPictures[family];
  std::vector<QPixmap> pictures;
  for (int k = 0; k < files.count; ++k) {
    const std::string name = files.prefix + std::to_string(files.first + k) + ".BMP";
    const auto found = findFileIgnoringCase(ctx_.installFolder() / "BMP", name);
    QPixmap picture;
    if (!found || !picture.load(QString::fromStdString(found->string()))) {
      ctx_.tell(utf8(kTitleWarning), "Nie ma pliku:", QString::fromStdString("..\\BMP\\" + name));
      return false;
    }
    pictures.push_back(picture);
  }
  for (int k = 0; k < files.count; ++k) {
    SetButtons[static_cast<std::size_t>(k)]->setIcon(QIcon(pictures[static_cast<std::size_t>(k)]));
    SetButtons[static_cast<std::size_t>(k)]->show();
  }
  if (family != 1 || !ctx_.state().FigureEditMode) pressSetButton(1);
  return true;
}

// setChecked sends no `clicked` signal, so this changes only which button looks pressed; applying
// the arrangement is left to SpeedButtonUkladClick. The exclusive group releases the button
// pressed before. `k` must be 1 to 11.
void ZestawyPage::pressSetButton(int k) { SetButtons[static_cast<std::size_t>(k - 1)]->setChecked(true); }

// Fills the lists from Family, Option2 and Variant, so callers must have these in the definition
// first.
void ZestawyPage::loadSetLists() {
  const TSectionDefRec& d = ctx_.state().CurrentDefinition;
  const SetChoice choice{d.Family, d.Option2, d.Variant};
  ComboBoxUklad->clear();
  for (std::string_view s : setDesignations(choice))
    ComboBoxUklad->addItem(QString::fromUtf8(s.data(), static_cast<int>(s.size())));
  const std::string_view name = setListName(choice);
  Label18->setText(QString::fromUtf8(name.data(), static_cast<int>(name.size())));
  RadioGroupUkladCienki->setVisible(thinnedOffered(choice));
  // Visibility depends on the series as a whole, but this also depends on the designation, so it
  // is worked out again whenever the designation changes.
  RadioGroupUkladCienki->setEnabled(thinnedAvailable(choice, d.ListIndex1));
  const bool second = hasSetSecondList(choice);
  Label19->setVisible(second);
  ComboBoxUklad2->setVisible(second);
  ComboBoxUklad->setCurrentIndex(d.ListIndex1 < ComboBoxUklad->count() ? d.ListIndex1 : 0);
  // This comes last because the second list depends on the designation just selected.
  loadSetSecondList();
}

void ZestawyPage::loadSetSecondList() {
  TSectionDefRec& d = ctx_.state().CurrentDefinition;
  ComboBoxUklad2->clear();
  for (const std::string& s : setSecondList({d.Family, d.Option2, d.Variant}, ComboBoxUklad->currentIndex()))
    ComboBoxUklad2->addItem(QString::fromStdString(s));
  // An index the new list does not reach goes back to 0: with four entries 5 becomes 0, while 2
  // stays 2. An empty list also ends at 0.
  if (d.ListIndex2 < 0 || d.ListIndex2 >= ComboBoxUklad2->count()) d.ListIndex2 = 0;
  ComboBoxUklad2->setCurrentIndex(d.ListIndex2);
}

// Tries the designations in order, each with the first entry of its second list, and selects the
// first one the catalogue describes. The trials run on a copy, so if none fits, the definition and
// the lists stay as they were. Texts 1 and 2 of the real definition are not written here; callers
// take them from the combo boxes afterwards.
void ZestawyPage::startOnDescribedSize() {
  // A list may begin with sizes the catalogue has no record of; a new list
  // starts on a set that can be built instead of on a message.
  TSectionDefRec& d = ctx_.state().CurrentDefinition;
  const SetChoice choice{d.Family, d.Option2, d.Variant};
  TSectionDefRec trial = d;
  trial.Page = kSetsPage;
  for (int k = 0; k < ComboBoxUklad->count(); ++k) {
    const std::vector<std::string> second = setSecondList(choice, k);
    trial.ListIndex1 = k;
    trial.ListIndex2 = 0;
    setParam(trial, 1, ComboBoxUklad->itemText(k));
    setParam(trial, 2, second.empty() ? QString() : QString::fromStdString(second.front()));
    if (!ctx_.catalogueDescribes(trial)) continue;
    // The entry already selected can be built, so nothing has to be refilled.
    if (k == ComboBoxUklad->currentIndex()) return;
    d.ListIndex1 = k;
    d.ListIndex2 = 0;
    // The selection must come first, since loadSetSecondList reads the current index of this box.
    ComboBoxUklad->setCurrentIndex(k);
    RadioGroupUkladCienki->setEnabled(thinnedAvailable(choice, k));
    loadSetSecondList();
    return;
  }
}

// Opens the page with a fresh definition and fills it in one of two ways: from figure 0 in figure
// edit mode, otherwise from the family selected in RadioGroupUklad with arrangement 1.
void ZestawyPage::TabSheetZestawyShow() {
  if (ctx_.leaveWithoutCatalogue()) return;
  ctx_.PreparePage();
  hideSetDistances();
  ctx_.hideTabCover();
  const ClosingPanel& closing = ctx_.closing();
  closing.PanelKoniec->setVisible(!closing.returnShown());
  closing.SpeedButtonZapisz->setEnabled(true);
  closing.SpeedButtonLista->setEnabled(true);
  ctx_.state().PageState = kSetsPage;
  ctx_.state().CurrentDefinition = TSectionDefRec{};
  TSectionDefRec& d = ctx_.state().CurrentDefinition;
  if (ctx_.state().FigureEditMode) {
    const TSectionFileRec& head = ctx_.state().SectionFigures[0];
    d.Page = kSetsPage;
    d.Option3 = head.Option3, d.Family = head.Family, d.Variant = head.Variant;
    d.Option1 = head.Option1, d.Option2 = head.Option2;
    d.ListIndex1 = head.ListIndex1, d.ListIndex2 = head.ListIndex2;
    for (std::size_t k = 0; k < 4; ++k) d.Params[k] = head.Params[k];
    // The battens go back before restoreSetsPage, because its last step recomputes the section.
    ctx_.battens() = head.Battens;
    restoreSetsPage();
  } else {
    d.Option3 = 1;
    RadioGroupUkladClick();
  }
  LabelPrzewiazki->setVisible(d.Option3 > 1 && !(d.Family == 0 && d.Option3 == 3));
}

// Starts a family afresh: the choices that depend on it return to 0 and the arrangement to 1. The
// definition is reset first because loadSetLists reads it; texts 1 and 2 are taken last, once
// startOnDescribedSize has settled the selection. In figure edit mode the family stays that of the
// figure.
void ZestawyPage::RadioGroupUkladClick() {
  if (ctx_.state().FigureEditMode) return;
  ctx_.userSectionName().clear();
  hideSetDistances();
  TSectionDefRec& d = ctx_.state().CurrentDefinition;
  const int family = RadioGroupUklad->itemIndex();
  d.Family = family;
  d.Variant = d.Option1 = d.Option2 = d.ListIndex1 = d.ListIndex2 = 0;
  d.Option3 = 1;
  QFont f = Label18->font();
  f.setPixelSize(13);
  f.setBold(true);
  Label18->setFont(f);
  ComboBoxUklad->show();
  pressSetButton(1);

  const auto sources = setSourceItems(family);
  setRadioItems(RadioGroupUkladWybor, toItems(sources), sources.empty() ? -1 : 0);
  RadioGroupUkladWybor->setVisible(!sources.empty());
  // Source 0 matches the Option2 reset above.
  const auto series = setSeriesItems(family, 0);
  setRadioItems(RadioGroupUkladTyp, toItems(series), series.empty() ? -1 : 0);
  RadioGroupUkladTyp->setTitle(QString::fromUtf8(setSeriesCaption(family).data()));
  RadioGroupUkladTyp->setVisible(!series.empty());
  setRadioItems(RadioGroupUkladCienki, {QString::fromUtf8("Zwykłe"), "Pocienione"}, 0);
  loadSetLists();
  startOnDescribedSize();
  loadSetPictures(family);
  // In these families arrangement 1 already has a distance, as in arrangementOf. It is set up
  // directly because SpeedButtonUkladClick is not run here.
  if (family >= 4) {
    showSetDistance(false, kAxes.caption, kAxes.hint, "200");
    d.Params[2] = "200";
    LabelPrzewiazki->show();
  }
  setParam(d, 1, ComboBoxUklad->currentText());
  setParam(d, 2, ComboBoxUklad2->currentText());
  ctx_.RecomputeSection();
}

// Another source can offer other series, so the series group is refilled and Variant starts again
// at 0. The arrangement and the distance texts are kept.
void ZestawyPage::RadioGroupUkladWyborClick() {
  if (ctx_.state().FigureEditMode) return;
  TSectionDefRec& d = ctx_.state().CurrentDefinition;
  d.Option2 = RadioGroupUkladWybor->itemIndex();
  d.Variant = d.ListIndex1 = d.ListIndex2 = d.Option1 = 0;
  const auto series = setSeriesItems(d.Family, d.Option2);
  setRadioItems(RadioGroupUkladTyp, toItems(series), series.empty() ? -1 : 0);
  RadioGroupUkladTyp->setTitle(QString::fromUtf8(setSeriesCaption(d.Family).data()));
  RadioGroupUkladTyp->setVisible(!series.empty());
  setRadioItems(RadioGroupUkladCienki, {QString::fromUtf8("Zwykłe"), "Pocienione"}, 0);
  loadSetLists();
  startOnDescribedSize();
  setParam(d, 1, ComboBoxUklad->currentText());
  setParam(d, 2, ComboBoxUklad2->currentText());
  ctx_.RecomputeSection();
}

// The source stays. The designation, second-list and thinned choices return to 0, because their
// old values belong to the lists of the previous series.
void ZestawyPage::RadioGroupUkladTypClick() {
  if (ctx_.state().FigureEditMode) return;
  TSectionDefRec& d = ctx_.state().CurrentDefinition;
  d.Variant = RadioGroupUkladTyp->itemIndex();
  d.Option1 = d.ListIndex1 = d.ListIndex2 = 0;
  setRadioItems(RadioGroupUkladCienki, {QString::fromUtf8("Zwykłe"), "Pocienione"}, 0);
  loadSetLists();
  startOnDescribedSize();
  setParam(d, 1, ComboBoxUklad->currentText());
  setParam(d, 2, ComboBoxUklad2->currentText());
  ctx_.RecomputeSection();
}

// Serves both the designation list and RadioGroupUkladCienki, so it reads both. The second list is
// refilled before text 2 is taken from it; otherwise the definition could pair the new designation
// with an entry of the old one.
void ZestawyPage::ComboBoxUkladChange() {
  if (ctx_.state().FigureEditMode) return;
  TSectionDefRec& d = ctx_.state().CurrentDefinition;
  // The index stored is that of the designation the set is built from, so a
  // file read back shows it.
  d.ListIndex1 = ComboBoxUklad->currentIndex();
  setParam(d, 1, ComboBoxUklad->currentText());
  // An item index of -1, meaning no choice, is stored as 0.
  d.Option1 = std::max(RadioGroupUkladCienki->itemIndex(), 0);
  const SetChoice choice{d.Family, d.Option2, d.Variant};
  RadioGroupUkladCienki->setEnabled(thinnedAvailable(choice, d.ListIndex1));
  loadSetSecondList();
  setParam(d, 2, ComboBoxUklad2->currentText());
  ctx_.RecomputeSection();
}

// Nothing else is filled from this entry, so no list is reloaded. Unlike the handler of the first
// list, it also acts in figure edit mode.
void ZestawyPage::ComboBoxUklad2Change() {
  TSectionDefRec& d = ctx_.state().CurrentDefinition;
  d.ListIndex2 = ComboBoxUklad2->currentIndex();
  setParam(d, 2, ComboBoxUklad2->currentText());
  ctx_.RecomputeSection();
}

// Applies arrangement `k`: the default texts go into the definition, and the edits then show what
// the definition holds. For family 1 and button 3 the H edit shows 10 mm, while 200 mm goes to
// Params[3] without an edit. In figure edit mode the distances already present are kept, which
// restoreSetsPage relies on to show those of the file.
void ZestawyPage::SpeedButtonUkladClick(int k) {
  TSectionDefRec& d = ctx_.state().CurrentDefinition;
  d.Option3 = k;
  if (k == 3 && d.Family == 0 && d.Option1 == 1) d.Variant = 0;
  hideSetDistances();
  const Arrangement a = arrangementOf(d.Family, k);
  if (!ctx_.state().FigureEditMode) {
    d.Params[2] = a.first;
    if (a.second) d.Params[3] = a.second;
  }
  if (a.h) showSetDistance(false, a.h->caption, a.h->hint, QString::fromStdString(d.Params[2]));
  if (a.v) showSetDistance(true, a.v->caption, a.v->hint, QString::fromStdString(d.Params[3]));
  SpacingHNegative = a.negativeH;
  SpacingVNegative = a.negativeV;
  LabelPrzewiazki->setVisible(a.battens);
  ctx_.RecomputeSection();
}

// The flags set by the arrangement decide whether a minus sign passes the filter. Typing alone
// changes nothing in the definition; Enter commits the text.
void ZestawyPage::EditUkladKeyPress(NumericEdit* edit, char& key) {
  const bool second = edit == EditUkladV;
  filterNumericKeyWithBeep((second ? SpacingVNegative : SpacingHNegative) ? kSectionSignedRealKeys : kSectionRealKeys,
                           key);
  if (key != kEnterKey) return;
  key = 0;
  // The definition takes the text as typed; the edit is then rewritten as a number with its unit.
  setParam(ctx_.state().CurrentDefinition, second ? 4 : 3, edit->text());
  edit->setText(QString::fromStdString(generalText(ParseReal(edit->text().toStdString())) + " mm"));
  ctx_.RecomputeSection();
  ctx_.closing().ButtonKoniec->setFocus();
}

// Steps the distance by 1 and applies it at once, without Enter: 200 mm becomes 201 mm or 199 mm.
// The text stored here already carries the unit.
void ZestawyPage::UpDownUkladClick(NumericEdit* edit, bool up) {
  const bool second = edit == EditUkladV;
  double value = ParseReal(edit->text().toStdString()) + (up ? 1 : -1);
  // Where negative distances are not allowed, a rounding remainder close to zero becomes exactly
  // 0.
  if (!(second ? SpacingVNegative : SpacingHNegative) && std::fabs(value) < 0.000001) value = 0;
  edit->setText(QString::fromStdString(generalText(value) + " mm"));
  setParam(ctx_.state().CurrentDefinition, second ? 4 : 3, edit->text());
  ctx_.RecomputeSection();
}

// Rebuilds the page from a definition already filled by TabSheetZestawyShow. The groups and lists
// are set without running their click handlers, which would reset the stored choices.
void ZestawyPage::restoreSetsPage() {
  TSectionDefRec& d = ctx_.state().CurrentDefinition;
  hideSetDistances();
  const auto sources = setSourceItems(d.Family);
  setRadioItems(RadioGroupUkladWybor, toItems(sources), sources.empty() ? -1 : d.Option2);
  RadioGroupUkladWybor->setVisible(!sources.empty());
  const auto series = setSeriesItems(d.Family, d.Option2);
  setRadioItems(RadioGroupUkladTyp, toItems(series), series.empty() ? -1 : d.Variant);
  RadioGroupUkladTyp->setTitle(QString::fromUtf8(setSeriesCaption(d.Family).data()));
  RadioGroupUkladTyp->setVisible(!series.empty());
  setRadioItems(RadioGroupUkladCienki, {QString::fromUtf8("Zwykłe"), "Pocienione"}, d.Option1);
  // loadSetLists can change ListIndex2 through loadSetSecondList, so the stored index is kept
  // aside and checked against the filled list.
  const int listIndex2 = d.ListIndex2;
  loadSetLists();
  d.ListIndex2 = listIndex2 < ComboBoxUklad2->count() ? listIndex2 : 0;
  ComboBoxUklad2->setCurrentIndex(d.ListIndex2);
  // The handler is detached by hand, since setRadioItems does not put back the one of this group.
  RadioGroupUklad->setClickHandler(nullptr);
  RadioGroupUklad->setItemIndex(d.Family);
  RadioGroupUklad->setClickHandler([this] { RadioGroupUkladClick(); });
  // The clamp keeps the index inside SetButtons: 0 becomes 1 and 15 becomes 11. The arrangement is
  // applied below even if the pictures could not be loaded.
  if (loadSetPictures(d.Family)) pressSetButton(std::clamp(d.Option3, 1, 11));
  SpeedButtonUkladClick(std::clamp(d.Option3, 1, 11));
}

// Only the edits are changed, so Params[2] and Params[3] keep the distances asked for. An empty
// spacing leaves its edit alone.
void ZestawyPage::afterBuild() {
  // A distance below the arrangement's minimum was raised: the edit shows
  // the distance used.
  if (!ctx_.state().SetSpacingH.empty()) EditUkladH->setText(QString::fromStdString(ctx_.state().SetSpacingH + " mm"));
  if (!ctx_.state().SetSpacingV.empty()) EditUkladV->setText(QString::fromStdString(ctx_.state().SetSpacingV + " mm"));
  // Figure 0 carries the battens because TabSheetZestawyShow reads them back from there in figure
  // edit mode.
  if (!ctx_.state().SectionFigures.empty()) ctx_.state().SectionFigures[0].Battens = ctx_.battens();
}

// The distances come from Params and not from the edits, so a value raised by afterBuild is not
// what is written. "Arrangement" is a key without a control of that name, as the choice is held by
// the row of buttons.
void ZestawyPage::addControls(PageControls& c) const {
  // The page keeps the definition up to date; the file carries what the set
  // was built from.
  const TSectionDefRec& d = ctx_.state().CurrentDefinition;
  c.index["RadioGroupUklad"] = d.Family;
  c.index["RadioGroupUkladTyp"] = d.Variant;
  c.index["RadioGroupUkladCienki"] = d.Option1;
  c.index["RadioGroupUkladWybor"] = d.Option2;
  c.index["Arrangement"] = d.Option3;
  c.index["ComboBoxUklad"] = d.ListIndex1;
  c.index["ComboBoxUklad2"] = d.ListIndex2;
  c.text["EditUkladH"] = d.Params[2];
  c.text["EditUkladV"] = d.Params[3];
}

void ZestawyPage::LabelPrzewiazkiClick() {
  TBattenRec& battens = ctx_.battens();
  TFormPrzewiazki dialog(ctx_.settingsStore(), battens, ctx_.dialogParent());
  // The set's spacing stands for the batten thickness until one is typed.
  if (!EditUkladH->isHidden()) dialog.Edit3->setText(EditUkladH->text());
  else if (!EditUkladV->isHidden()) dialog.Edit3->setText(EditUkladV->text());
  dialog.pressKind(battens.kind);
  // The position is a copy, written back after OK only. On any other result the method returns
  // before the new place and battens are stored.
  DialogPlace place = ctx_.dialogPosition();
  if (dialog.showModalAt(place) != ModalResult::OK) return;
  ctx_.dialogPosition() = place;
  battens = dialog.battens();
  if (!ctx_.state().SectionFigures.empty()) ctx_.state().SectionFigures[0].Battens = battens;
}

}  // namespace tarvo::deded
