// The page "Proste": plain shapes given by a few dimensions. The page shows
// for each shape and type the edits it needs with their captions and start
// values, normalises what is typed, steps values with the up-down buttons,
// and asks for a rebuild after every change.

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <algorithm>
#include <cmath>
#include <vector>

#include "common/core/user_interface.h"
#include "common/ui/numeric_keys.h"
#include "deded/engine/number_text.h"
#include "deded/window/edit_values.h"
#include "deded/window/radio_group.h"
#include "deded/window/proste_page.h"
#include "platform/widgets/form_controls.h"
#include "platform/widgets/numeric_edit.h"

namespace tarvo::deded {

namespace {

// Runs a form of eight general edit rows which the chosen shape and type caption, fill and stack.
// Choosing either one lays out the rows, settles the variable height and asks for
// RecomputeSection; addControls hands out the edits' texts. Enter and the up-down buttons first
// bring an edit's text into its normal form, then ask for the same rebuild. While FigureEditMode
// is set, the rows take their texts from the stored figure instead of the start values. The
// variable height takes another path: it writes one text of CurrentDefinition itself and calls
// buildAndPaint.
enum Edit { H, T, S, W, Gg, Gd, Lg, Ld };
// The order here and in kSuffixes must follow Edit, whose values index both tables and the three
// arrays of widgets. The names also serve as the keys under which addControls hands out the texts.
constexpr const char* kEditNames[8] = {"EditH", "EditT", "EditS", "EditW", "EditGg", "EditGd", "EditLg", "EditLd"};
constexpr const char* kSuffixes[8] = {"H", "T", "S", "W", "Gg", "Gd", "Lg", "Ld"};

// Ties a widget to a text of the definition separately for each shape, since the pairing changes:
// S fills text 3 for shape 4 but text 1 for shape 6.
struct Field {
  Edit edit;
  const char* caption;
  const char* start;
  int param;  // the definition's text the edit fills (1..8)
};

// Row k starts at 30 + 42k with its label, and the edit stands 16 lower: row 2 has its label at
// 114 and its edit at 130.
constexpr int kShapeRow = 30;
constexpr int kRowHeight = 42;

// The edits of a shape and type in the order they are shown.
std::vector<Field> layoutOf(int shape, int type) {
  // The order in a list is the order on the screen; the last number alone decides which text of
  // the definition is filled, so rows can be moved without touching the definition.
  switch (shape) {
    case 0: return {{H, "Wysokość", "100 mm", 1}, {T, "Szerokość", "10 mm", 2}};
    case 1:
      if (type == 1) return {{H, "Szerokość", "100 mm", 1}, {T, "Wysokość", "50 mm", 2}};
      return {{H, "Średnica", "100 mm", 1}};
    case 2:
      switch (type) {
        case 1: return {{H, "Szerokość", "100 mm", 1}, {T, "Wysokość", "50 mm", 2}, {Gg, "Grubość", "10 mm", 5}};
        case 2: return {{H, "Szerokość", "100 mm", 1}, {T, "Grubość", "10 mm", 2}, {Gg, "Promień", "10 mm", 5}};
        case 3:
          // The height goes to text 3 because text 2 stays the wall thickness, as in the other
          // tubes. previewVariableHeight relies on this when it varies index 2 for this type.
          return {{H, "Szerokość", "100 mm", 1},
                  {S, "Wysokość", "200 mm", 3},
                  {T, "Grubość", "10 mm", 2},
                  {Gg, "Promień", "10 mm", 5}};
        default: return {{H, "Średnica", "100 mm", 1}, {T, "Grubość", "10 mm", 2}};
      }
    // The angle must stay in S: the key and up-down handlers recognise degrees by S together with
    // shape 3, and treat the other edits of this shape as millimetres.
    case 3: return {{H, "Promień wew.", "100 mm", 1}, {T, "Grubość", "10 mm", 2}, {S, "Kąt łuku [st]", "90°", 3}};
    case 4:
    case 5: {
      const char* web = shape == 4 ? "Gr. środnika" : "Gr. środników";
      if (type == 1) {
        std::vector<Field> f{{H, "Wysokość", "200 mm", 1},  {S, "Szer. górna", "100 mm", 3},
                             {W, "Szer. dolna", "100 mm", 4}, {T, web, "10 mm", 2},
                             {Gg, "Gr. górna", "10 mm", 5},   {Gd, "Gr. dolna", "10 mm", 6}};
        // Only the box has two webs, so it alone adds their spacing, at the top and at the bottom.
        if (shape == 5) f.push_back({Lg, "Rozstaw górą", "70 mm", 7}), f.push_back({Ld, "Rozstaw dołem", "70 mm", 8});
        return f;
      }
      std::vector<Field> f{{H, "Wysokość", "200 mm", 1}, {S, "Szerokość", "100 mm", 3}, {T, web, "10 mm", 2},
                           {Gg, "Gr. pasów", "10 mm", 5}};
      // With equal flanges Gd is not needed for a second thickness and shows the spacing instead.
      // It still fills text 7, the same text as the top spacing of the other type.
      if (shape == 5) f.push_back({Gd, "Rozstaw", "70 mm", 7});
      return f;
    }
    case 6:
      // H and T are not used here; S and Gd fill texts 1 and 2 in their place. The start value 70
      // for Lg already keeps the rule of the handlers that it is at least half of W, here 50.
      return {{S, "Wysokość", "100 mm", 1},
              {W, "Szerokość", "100 mm", 3},
              {Gg, "Gr. pasów", "10 mm", 5},
              {Gd, "Gr. środnika", "10 mm", 2},
              {Lg, "Wcięcie", "70 mm", 4}};
    case 7:
      return {{S, "Wysokość", "100 mm", 1},
              {W, "Szerokość", "100 mm", 3},
              {Gg, "Gr. pasa", "10 mm", 5},
              {Gd, "Gr. środnika", "10 mm", 2}};
    case 8:
      if (type == 1)
        return {{H, "Wysokość", "200 mm", 1}, {S, "Szerokość", "100 mm", 3}, {W, "Szerokość", "100 mm", 4},
                {T, "Grubość", "10 mm", 2},   {Gg, "Grubość", "10 mm", 5},   {Gd, "Grubość", "10 mm", 6},
                {Lg, "Wysokość", "100 mm", 7}, {Ld, "Grubość", "10 mm", 8}};
      return {{H, "Wysokość", "200 mm", 1}, {S, "Szerokość", "100 mm", 3}, {T, "Grubość", "10 mm", 2},
              {Gg, "Grubość", "10 mm", 5}};
    // An unknown shape, such as an index of -1, gives no rows, and the page then shows none.
    default: return {};
  }
}

struct TypeGroup {
  const char* caption;
  QStringList items;
};
// The position of an item is the type number that layoutOf and updateVariableHeight test, so the
// items must not be reordered alone. Shapes without a group count as type 0.
std::optional<TypeGroup> typeGroupOf(int shape) {
  switch (shape) {
    case 1: return TypeGroup{" Okrągły ", {"Kołowy", "Eliptyczny"}};
    case 2: return TypeGroup{" Rura ", {"Okrągła", "Eliptyczna", "Kwadratowa", "Prostokątna"}};
    case 4: return TypeGroup{" Dwuteownik ", {"Bisymet.", "Monosymet."}};
    case 5: return TypeGroup{" Skrzynka ", {"Bisymet.", "Monosymet."}};
    case 8: return TypeGroup{" Krzyż ", {"Prosty", "Złożony"}};
    default: return std::nullopt;
  }
}

QString withUnit(double value, const char* unit) { return QString::fromStdString(generalText(value) + unit); }

}  // namespace

ProstePage::ProstePage(PageContext& context, QWidget* sheet) : WindowPage(context, sheet) {
  Label6 = named(new QLabel(QString::fromUtf8("Przekroje opisane układem wymiarów"), sheet), "Label6",
                 {8, 6, 300, 18});
  QFont bold = Label6->font();
  bold.setBold(true);
  Label6->setFont(bold);
  RadioGroupProste = named(new RadioGroup(sheet), "RadioGroupProste", {8, kShapeRow, 112, 196});
  RadioGroupProste->setItems({QString::fromUtf8("Prostokąt"), QString::fromUtf8("Okrągły"), "Rura ",
                              QString::fromUtf8("Łuk"), "Dwuteownik", "Skrzynka", "Ceownik", "Teownik",
                              QString::fromUtf8("Krzyż")});
  RadioGroupProste->setClickHandler([this] { RadioGroupProsteClick(); });
  RadioGroupProsteTyp = named(new RadioGroup(sheet), "RadioGroupProsteTyp", {8, kShapeRow + 202, 112, 104});
  RadioGroupProsteTyp->setClickHandler([this] { RadioGroupProsteTypClick(); });
  RadioGroupProsteTyp->hide();

  for (int k = 0; k < 8; ++k) {
    const std::size_t i = static_cast<std::size_t>(k);
    ProsteLabels[i] = named(new QLabel(sheet), ("LabelProsty" + std::string(kSuffixes[k])).c_str(),
                            {128, kShapeRow + kRowHeight * k, 120, 16});
    ProsteEdits[i] = named(new NumericEdit(sheet), kEditNames[k], {128, kShapeRow + 16 + kRowHeight * k, 90, 22});
    ProsteUpDowns[i] = named(new UpDown(sheet), ("UpDown" + std::string(kSuffixes[k])).c_str(),
                             {218, kShapeRow + 16 + kRowHeight * k, 17, 22});
    NumericEdit* edit = ProsteEdits[i];
    // One pair of handlers serves all eight edits; the captured pointer tells them apart through
    // prosteEditIndex.
    edit->setKeyPressHandler([this, edit](char& key) { dimensionKeyPress(edit, key); });
    ProsteUpDowns[i]->setClickHandler([this, edit](UpDownButton b) { dimensionUpDown(edit, b == UpDownButton::Up); });
    ProsteLabels[i]->hide(), edit->hide(), ProsteUpDowns[i]->hide();
  }
  // Second names for the same widgets, so a change through either name shows in both.
  EditH = ProsteEdits[H], EditT = ProsteEdits[T], EditS = ProsteEdits[S], EditW = ProsteEdits[W];
  EditGg = ProsteEdits[Gg], EditGd = ProsteEdits[Gd], EditLg = ProsteEdits[Lg], EditLd = ProsteEdits[Ld];

  CheckBoxScisle = named(new QCheckBox(QString::fromUtf8("Wzory ścisłe"), sheet), "CheckBoxScisle",
                         {8, kShapeRow + 312, 112, 20});
  CheckBoxScisle->setChecked(true);
  // Qt emits clicked for the user's click but not for setChecked, so the page can set its check
  // boxes while laying itself out without starting a rebuild.
  connect(CheckBoxScisle, &QCheckBox::clicked, this, [this] { CheckBoxScisleClick(); });
  CheckBoxRuraGoraca = named(new QCheckBox(QString::fromUtf8("Walc.na gorąco"), sheet), "CheckBoxRuraGoraca",
                             {8, kShapeRow + 334, 112, 20});
  connect(CheckBoxRuraGoraca, &QCheckBox::clicked, this, [this] { CheckBoxRuraGoracaClick(); });
  CheckBoxRuraGoraca->hide();

  // The variable height, below the sketch.
  CheckBoxZmienny = named(new QCheckBox(QString::fromUtf8("Zmienna wysokość"), sheet), "CheckBoxZmienny",
                          {272, 236, 180, 20});
  connect(CheckBoxZmienny, &QCheckBox::clicked, this, [this] { CheckBoxZmiennyClick(); });
  EditZmienny = named(new NumericEdit(sheet), "EditZmienny", {272, 258, 90, 22});
  EditZmienny->setText("10 mm/m");
  UpDownZmienny = named(new UpDown(sheet), "UpDownZmienny", {362, 258, 17, 22});
  Label35 = named(new QLabel(QString::fromUtf8("Odległość od początku"), sheet), "Label35", {272, 286, 180, 16});
  EditOdl = named(new NumericEdit(sheet), "EditOdl", {272, 302, 90, 22});
  EditOdl->setText("0 m");
  UpDownOdl = named(new UpDown(sheet), "UpDownOdl", {362, 302, 17, 22});
  EditZmienny->setKeyPressHandler([this](char& key) { variableHeightKeyPress(EditZmienny, key); });
  EditOdl->setKeyPressHandler([this](char& key) { variableHeightKeyPress(EditOdl, key); });
  UpDownZmienny->setClickHandler([this](UpDownButton b) { variableHeightStep(EditZmienny, b == UpDownButton::Up); });
  UpDownOdl->setClickHandler([this](UpDownButton b) { variableHeightStep(EditOdl, b == UpDownButton::Up); });
  for (QWidget* w : std::initializer_list<QWidget*>{EditZmienny, UpDownZmienny, Label35, EditOdl, UpDownOdl}) w->hide();
}

void ProstePage::TabSheetProsteShow() {
  ctx_.enterPage();
  ctx_.PreparePage();
  const ClosingPanel& closing = ctx_.closing();
  // While a figure is being defined for another page, saving and "Koniec" are barred and the way
  // on is the "Powrót" group.
  closing.SpeedButtonZapisz->setEnabled(!closing.returnShown());
  closing.ButtonKoniec->setEnabled(!closing.returnShown());
  closing.SpeedButtonLista->setEnabled(true);
  ctx_.state().PageState = pageCode(SectionPage::Shapes);
  const bool fromFigure = ctx_.state().FigureEditMode;
  const TSectionFileRec& figure = editedFigure();
  const int shape = fromFigure ? figure.Family : 0;
  // The shape handler keeps the user's name while a figure is edited, so for shapes 0 to 3 it is
  // cleared here; shapes from 4 on keep it.
  if (fromFigure && shape < 4) ctx_.userSectionName().clear();
  // A change of index runs the shape handler; otherwise it runs here.
  if (RadioGroupProste->itemIndex() != shape) RadioGroupProste->setItemIndex(shape);
  else RadioGroupProsteClick();
  if (fromFigure) {
    ctx_.PaintBoxSzkicPaint();
    // Cleared last, because the handlers run above read the flag to load the figure's texts.
    // Cleared earlier, they would fill in the start values instead.
    ctx_.state().FigureEditMode = false;
  }
}

void ProstePage::RadioGroupProsteClick() {
  const int shape = RadioGroupProste->itemIndex();
  // Must come before the layout: with the box still unticked, showProsteLayout would add the row
  // for the corner count to the newly chosen circle.
  if (!ctx_.state().FigureEditMode) {
    ctx_.userSectionName().clear();
    CheckBoxScisle->setChecked(true);
  }
  RadioGroupProsteTyp->hide();
  CheckBoxZmienny->setText(QString::fromUtf8("Zmienna wysokość"));
  if (auto group = typeGroupOf(shape)) {
    RadioGroupProsteTyp->setTitle(QString::fromUtf8(group->caption));
    // New items, then the index: the type handler lays the page out.
    RadioGroupProsteTyp->setClickHandler(nullptr);
    RadioGroupProsteTyp->setItems(group->items);
    RadioGroupProsteTyp->setClickHandler([this] { RadioGroupProsteTypClick(); });
    // The group has to be shown before its index is set, as showProsteLayout takes type 0 for as
    // long as the group is hidden.
    RadioGroupProsteTyp->show();
    const int type = ctx_.state().FigureEditMode && shape != 8 ? editedFigure().Variant : 0;
    RadioGroupProsteTyp->setItemIndex(type);
  } else {
    showProsteLayout();
  }
  if (shape > 3) ctx_.state().SectionUnsaved = true;
  // Follows the type handler's own call with true, so after a change of shape the caption and
  // visibility set here are the ones that remain.
  updateVariableHeight(false);
  ctx_.RecomputeSection();
}

void ProstePage::RadioGroupProsteTypClick() {
  // The rows get their texts first, since the rebuild at the end works from the page's controls.
  showProsteLayout();
  updateVariableHeight(true);
  ctx_.RecomputeSection();
}

void ProstePage::showProsteLayout() {
  const int shape = RadioGroupProste->itemIndex();
  // isHidden tells whether the group itself was hidden, even while the whole page is off the
  // screen; isVisible would then be false for a group in use.
  const int type = RadioGroupProsteTyp->isHidden() ? 0 : RadioGroupProsteTyp->itemIndex();
  for (int k = 0; k < 8; ++k) {
    const std::size_t i = static_cast<std::size_t>(k);
    ProsteLabels[i]->hide(), ProsteEdits[i]->hide(), ProsteUpDowns[i]->hide();
  }
  CheckBoxRuraGoraca->setVisible(shape == 2 && type != 1);
  // Offered just for the round bar and round tube. Their layouts leave Gg free, so the other
  // methods can take Gg together with this box being shown to mean a corner count, not a
  // dimension.
  CheckBoxScisle->setVisible((shape == 1 || shape == 2) && type == 0);
  const TSectionFileRec* figure = nullptr;
  if (ctx_.state().FigureEditMode) figure = &editedFigure();
  if (figure) CheckBoxRuraGoraca->setChecked(figure->Option1 == 1);
  if (!CheckBoxScisle->isHidden() && !CheckBoxScisle->isChecked())
    setProsteEditShown(Gg, QString::fromUtf8("Liczba narożników"), "36");
  // Params counts from 0 and param from 1, so a row with param 3 reads Params[2]. A figure's text
  // goes into the edit as stored, with no unit added.
  for (const Field& f : layoutOf(shape, type)) {
    const QString text = figure ? QString::fromStdString(figure->Params[static_cast<std::size_t>(f.param - 1)])
                                : QString::fromUtf8(f.start);
    setProsteEditShown(f.edit, QString::fromUtf8(f.caption), text);
  }
  placeProsteRows();
}

// Stacks the shown rows without gaps. For a round tube drawn as a polygon the corner count stands
// at 30, the diameter at 72 and the thickness at 114.
void ProstePage::placeProsteRows() {
  const int shape = RadioGroupProste->itemIndex();
  const int type = RadioGroupProsteTyp->isHidden() ? 0 : RadioGroupProsteTyp->itemIndex();
  std::vector<int> order;
  // The point count of a circle stands in the first row.
  if (!EditGg->isHidden() && !CheckBoxScisle->isHidden()) order.push_back(Gg);
  // The search keeps an edit already placed from taking a second row.
  for (const Field& f : layoutOf(shape, type))
    if (std::find(order.begin(), order.end(), f.edit) == order.end()) order.push_back(f.edit);
  int row = 0;
  for (int k : order) {
    const std::size_t i = static_cast<std::size_t>(k);
    // Skipped before the row number advances, so a hidden edit leaves no empty place.
    if (ProsteEdits[i]->isHidden()) continue;
    const int top = kShapeRow + kRowHeight * row++;
    ProsteLabels[i]->move(128, top);
    ProsteEdits[i]->move(128, top + 16);
    ProsteUpDowns[i]->move(218, top + 16);
  }
}

void ProstePage::setProsteEditShown(int edit, const QString& caption, const QString& text) {
  const std::size_t i = static_cast<std::size_t>(edit);
  ProsteLabels[i]->setText(caption);
  ProsteEdits[i]->setText(text);
  ProsteLabels[i]->show(), ProsteEdits[i]->show(), ProsteUpDowns[i]->show();
}

int ProstePage::prosteEditIndex(const NumericEdit* edit) const {
  for (int k = 0; k < 8; ++k)
    if (ProsteEdits[static_cast<std::size_t>(k)] == edit) return k;
  // No edit of the eight matches; the variable height edits, for example, are not in the array.
  return -1;
}

void ProstePage::dimensionKeyPress(NumericEdit* edit, char& key) {
  filterNumericKeyWithBeep(kSectionRealKeys, key);
  // Typing alone rebuilds nothing; the text is brought into form and used when Enter comes.
  if (key != kEnterKey) return;
  key = 0;
  const int which = prosteEditIndex(edit);
  const int shape = RadioGroupProste->itemIndex();
  const double value = numberOf(edit);
  if (which == Gg && !CheckBoxScisle->isHidden()) {
    bool whole = false;
    // A count must be a bare whole number: "12" passes, while "12.5" and "12 mm" bring the message
    // and return before any rebuild.
    const int count = edit->text().trimmed().toInt(&whole);
    if (!whole) {
      // The text, the definition and the section stay as they were.
      ctx_.tell(utf8(kTitleError), QString::fromUtf8("'%1' nie jest liczbą całkowitą").arg(edit->text()), "");
      return;
    }
    // A polygon needs at least 3 corners and 36 is the upper limit: 2 becomes 3 and 50 becomes 36.
    edit->setText(QString::number(std::clamp(count, 3, 36)));
    // The corner count is not among the definition's texts but travels through addBuildInputs, so
    // the flag has to mark the rebuild that no changed text would show.
    ctx_.state().CurrentDefinition.ForceRebuild = 1;
  } else if (which == S && shape == 3) {
    // An arc ends at a half circle, so 200 becomes 180°.
    edit->setText(withUnit(std::min(value, 180.0), "°"));
  } else {
    edit->setText(withUnit(value, " mm"));
    // For shape 6 Lg is kept at no less than half of W, whichever of the two was changed: with Lg
    // at 70, a W of 160 raises Lg to 80. The edit of W is left as typed.
    if (shape == 6 && (which == W || which == Lg) && numberOf(EditLg) < numberOf(EditW) / 2)
      EditLg->setText(withUnit(numberOf(EditW) / 2, " mm"));
  }
  ctx_.RecomputeSection();
  // The focus moves on to the button that ends the work: ButtonOK while "Powrót" stands in the
  // panel's place, otherwise ButtonKoniec.
  const ClosingPanel& closing = ctx_.closing();
  (closing.returnShown() ? closing.ButtonOK : closing.ButtonKoniec)->setFocus();
}

void ProstePage::dimensionUpDown(NumericEdit* edit, bool up) {
  const int which = prosteEditIndex(edit);
  const int shape = RadioGroupProste->itemIndex();
  const double step = up ? 1 : -1;
  if (which == Gg && !CheckBoxScisle->isHidden()) {
    // Rounded to a whole number before the limits apply, so a step up from 36 stays at 36 and a
    // step down from 3 stays at 3.
    const int count = std::clamp(static_cast<int>(std::lround(numberOf(edit) + step)), 3, 36);
    edit->setText(QString::number(count));
    ctx_.state().CurrentDefinition.ForceRebuild = 1;
  } else if (which == S && shape == 3) {
    edit->setText(withUnit(std::clamp(numberOf(edit) + step, 1.0, 180.0), "°"));
  } else {
    // Steps keep the fraction but stop at 1: 2.5 goes down to 1.5 and then to 1.
    edit->setText(withUnit(std::max(numberOf(edit) + step, 1.0), " mm"));
    if (shape == 6 && (which == W || which == Lg) && numberOf(EditLg) < numberOf(EditW) / 2)
      EditLg->setText(withUnit(numberOf(EditW) / 2, " mm"));
  }
  ctx_.RecomputeSection();
}

void ProstePage::CheckBoxScisleClick() {
  if (ctx_.state().FigureEditMode) return;
  const bool polygon = !CheckBoxScisle->isChecked();
  if (polygon) {
    setProsteEditShown(Gg, QString::fromUtf8("Liczba narożników"), "36");
  } else {
    ProsteLabels[Gg]->hide(), EditGg->hide(), ProsteUpDowns[Gg]->hide();
  }
  // Ticking or unticking adds or removes the first row, so the dimension rows below it have to
  // move.
  placeProsteRows();
  // The rebuild uses the dimensions as typed, which hold at the start of the member, so the
  // distance has to go back there too.
  EditOdl->setText("0 m");
  ctx_.state().CurrentDefinition.ForceRebuild = 1;
  ctx_.RecomputeSection();
}

void ProstePage::CheckBoxRuraGoracaClick() {
  if (!ctx_.state().FigureEditMode) ctx_.RecomputeSection();
}

// Limits ActiveFigure to the list: with three figures, 5 gives the last and -1 the first. The
// result refers into SectionFigures and holds only until that list changes.
const TSectionFileRec& ProstePage::editedFigure() const {
  const SectionState& state = ctx_.state();
  const int last = static_cast<int>(state.SectionFigures.size()) - 1;
  return state.SectionFigures[static_cast<std::size_t>(std::clamp<int>(state.ActiveFigure, 0, last))];
}

// Hands out all eight texts, shown or not. A hidden edit keeps the text of an earlier shape, so
// the reader must choose by shape and type.
void ProstePage::addControls(PageControls& c) const {
  c.index["RadioGroupProste"] = RadioGroupProste->itemIndex();
  c.index["RadioGroupProsteTyp"] = RadioGroupProsteTyp->itemIndex();
  for (int k = 0; k < 8; ++k) c.text[kEditNames[k]] = ProsteEdits[static_cast<std::size_t>(k)]->text().toStdString();
  c.text["EditZmienny"] = EditZmienny->text().toStdString();
  c.checked["CheckBoxScisle"] = CheckBoxScisle->isChecked();
  c.checked["CheckBoxRuraGoraca"] = CheckBoxRuraGoraca->isChecked();
  c.checked["CheckBoxZmienny"] = CheckBoxZmienny->isChecked();
  // A hidden box keeps its tick, so checked alone does not tell whether the choice applies;
  // available names the boxes on offer.
  if (!CheckBoxZmienny->isHidden()) c.available.insert("CheckBoxZmienny");
  if (!CheckBoxScisle->isHidden()) c.available.insert("CheckBoxScisle");
}

void ProstePage::addBuildInputs(BuildInputs& in) const {
  in.exactFormulas = CheckBoxScisle->isChecked();
  // EditGg holds a count only while the corner row is shown. For other shapes it is a dimension,
  // "10 mm" giving 10, and the number has no meaning as a count.
  in.circlePointCount = static_cast<int>(numberOf(EditGg));
}

void ProstePage::updateVariableHeight(bool afterType) {
  const int shape = RadioGroupProste->itemIndex();
  const int type = RadioGroupProsteTyp->isHidden() ? 0 : RadioGroupProsteTyp->itemIndex();
  const bool offered = shape == 0 || shape == 1 || shape == 2 || shape == 4 || shape == 5;
  // Sections of the job's ".001" never vary.
  const bool firstSection = ctx_.start().sectionFileText.find(".001") != std::string::npos;
  bool shown = offered && !firstSection;
  CheckBoxZmienny->setText(QString::fromUtf8("Zmienna wysokość"));
  if (afterType) {
    shown = offered;
    if ((shape == 1 || shape == 2) && type == 0) CheckBoxZmienny->setText(QString::fromUtf8("Zmienna średnica"));
    // The elliptical bar and tube have two independent axes, and no variation is offered for them.
    if ((shape == 1 || shape == 2) && type == 1) shown = false;
    // previewVariableHeight varies the first text, which for the square tube is its width. The
    // rectangular tube varies its height, so the general caption stays.
    if (shape == 2 && type == 2) CheckBoxZmienny->setText(QString::fromUtf8("Zmienna szerokość"));
    if (shape == 4) shown = (type == 0 || type == 1) && !firstSection;
  }
  CheckBoxZmienny->setVisible(shown);
  EditOdl->setText("0 m");
  // Called directly because setting the visibility emits no click, and the edits below the box
  // must follow it.
  CheckBoxZmiennyClick();
}

void ProstePage::CheckBoxZmiennyClick() {
  // The tick outlives hiding, so both conditions are needed; otherwise the edits would stay on the
  // page for a shape that cannot vary.
  const bool on = !CheckBoxZmienny->isHidden() && CheckBoxZmienny->isChecked();
  for (QWidget* w : std::initializer_list<QWidget*>{EditZmienny, UpDownZmienny, Label35, EditOdl, UpDownOdl})
    w->setVisible(on);
}

void ProstePage::showMemberStart() {
  if (CheckBoxZmienny->isHidden() || !CheckBoxZmienny->isChecked()) return;
  // At distance 0 the preview gives the typed dimension itself, so this undoes a preview made
  // further along the member.
  EditOdl->setText("0 m");
  previewVariableHeight();
}

void ProstePage::previewVariableHeight() {
  const bool tube = RadioGroupProste->itemIndex() == 2 && RadioGroupProsteTyp->itemIndex() == 3;
  const NumericEdit* baseEdit = tube ? EditS : EditH;
  const double base = numberOf(baseEdit);
  const double x = numberOf(EditOdl);
  const double g = numberOf(EditZmienny);
  // The rectangular tube has its height in text 3, index 2; the others vary text 1, index 0, which
  // has a length limit of its own.
  const std::size_t varied = tube ? 2 : 0;
  const std::size_t length = varied == 0 ? TSectionDefRec::kFirstParamLength : TSectionDefRec::kParamLength;
  // A base of 200 mm growing by 10 mm/m gives 230 at 3 m. The edit keeps its 200, so repeated
  // previews start from the same base and do not add up.
  ctx_.state().CurrentDefinition.Params[varied] = firstCharacters(generalText(x * g + base), length);
  // RecomputeSection would read the page's controls again and lose the varied text just written.
  ctx_.buildAndPaint();
}

void ProstePage::variableHeightStep(NumericEdit* edit, bool up) {
  double value = numberOf(edit) + (up ? 1 : -1);
  // Steps over fractions can end a tiny rest away from zero; it becomes a plain 0 so that the edit
  // does not show the rest.
  if (std::fabs(value) < 0.000001) value = 0;
  // The distance runs from the start of the member and stops at 0, while the change per metre may
  // go below zero.
  if (edit == EditOdl && value < 0.000001) value = 0;
  edit->setText(QString::fromStdString(generalText(value) + (edit == EditOdl ? " m" : " mm/m")));
  previewVariableHeight();
}

void ProstePage::variableHeightKeyPress(NumericEdit* edit, char& key) {
  // Signed keys are let through because a height may also fall along the member, for example by
  // -10 mm/m.
  filterNumericKeyWithBeep(kSectionSignedRealKeys, key);
  if (key != kEnterKey) return;
  key = 0;
  edit->setText(QString::fromStdString(generalText(numberOf(edit)) + (edit == EditOdl ? " m" : " mm/m")));
  ctx_.closing().ButtonKoniec->setFocus();
  previewVariableHeight();
}

}  // namespace tarvo::deded
