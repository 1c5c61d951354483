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

#include "common/core/number_format.h"
#include "common/ui/message_box.h"
#include "common/ui/numeric_keys.h"
#include "deded/engine/number_text.h"
#include "deded/window/radio_group.h"
#include "deded/window/t_deded.h"
#include "platform/widgets/form_controls.h"
#include "platform/widgets/numeric_edit.h"

namespace tarvo::deded {

namespace {

enum Edit { H, T, S, W, Gg, Gd, Lg, Ld };
constexpr const char* kEditNames[8] = {"EditH", "EditT", "EditS", "EditW", "EditGg", "EditGd", "EditLg", "EditLd"};
constexpr const char* kSuffixes[8] = {"H", "T", "S", "W", "Gg", "Gd", "Lg", "Ld"};

struct Field {
  Edit edit;
  const char* caption;
  const char* start;
  int param;  // the definition's text the edit fills (1..8)
};

constexpr int kShapeRow = 30;
constexpr int kRowHeight = 42;

// The edits of a shape and type in the order they are shown.
std::vector<Field> layoutOf(int shape, int type) {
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
          return {{H, "Szerokość", "100 mm", 1},
                  {S, "Wysokość", "200 mm", 3},
                  {T, "Grubość", "10 mm", 2},
                  {Gg, "Promień", "10 mm", 5}};
        default: return {{H, "Średnica", "100 mm", 1}, {T, "Grubość", "10 mm", 2}};
      }
    case 3: return {{H, "Promień wew.", "100 mm", 1}, {T, "Grubość", "10 mm", 2}, {S, "Kąt łuku [st]", "90°", 3}};
    case 4:
    case 5: {
      const char* web = shape == 4 ? "Gr. środnika" : "Gr. środników";
      if (type == 1) {
        std::vector<Field> f{{H, "Wysokość", "200 mm", 1},  {S, "Szer. górna", "100 mm", 3},
                             {W, "Szer. dolna", "100 mm", 4}, {T, web, "10 mm", 2},
                             {Gg, "Gr. górna", "10 mm", 5},   {Gd, "Gr. dolna", "10 mm", 6}};
        if (shape == 5) f.push_back({Lg, "Rozstaw górą", "70 mm", 7}), f.push_back({Ld, "Rozstaw dołem", "70 mm", 8});
        return f;
      }
      std::vector<Field> f{{H, "Wysokość", "200 mm", 1}, {S, "Szerokość", "100 mm", 3}, {T, web, "10 mm", 2},
                           {Gg, "Gr. pasów", "10 mm", 5}};
      if (shape == 5) f.push_back({Gd, "Rozstaw", "70 mm", 7});
      return f;
    }
    case 6:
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
    default: return {};
  }
}

struct TypeGroup {
  const char* caption;
  QStringList items;
};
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

// The general form the section program writes numbers in.
std::string generalText(double value) {
  return FormatReal(RealMode::Variable, 4, value, 4, NumberFormat{}, NumberDialect::Section);
}

QString withUnit(double value, const char* unit) { return QString::fromStdString(generalText(value) + unit); }

double numberOf(const NumericEdit* edit) { return ParseReal(edit->text().toStdString()); }

}  // namespace

void TDeded::buildProstePage() {
  QWidget* sheet = TabSheets[static_cast<std::size_t>(pageCode(SectionPage::Shapes))];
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
    edit->setKeyPressHandler([this, edit](char& key) { dimensionKeyPress(edit, key); });
    ProsteUpDowns[i]->setClickHandler([this, edit](UpDownButton b) { dimensionUpDown(edit, b == UpDownButton::Up); });
    ProsteLabels[i]->hide(), edit->hide(), ProsteUpDowns[i]->hide();
  }
  EditH = ProsteEdits[H], EditT = ProsteEdits[T], EditS = ProsteEdits[S], EditW = ProsteEdits[W];
  EditGg = ProsteEdits[Gg], EditGd = ProsteEdits[Gd], EditLg = ProsteEdits[Lg], EditLd = ProsteEdits[Ld];

  CheckBoxScisle = named(new QCheckBox(QString::fromUtf8("Wzory ścisłe"), sheet), "CheckBoxScisle",
                         {8, kShapeRow + 312, 112, 20});
  CheckBoxScisle->setChecked(true);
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

void TDeded::TabSheetProsteShow() {
  PanelKoniec->setVisible(GroupBoxOK->isHidden());
  if (!GroupBoxOK->isHidden()) CoverPageTabs();
  else Panel1->hide();
  PreparePage();
  SpeedButtonZapisz->setEnabled(GroupBoxOK->isHidden());
  ButtonKoniec->setEnabled(GroupBoxOK->isHidden());
  SpeedButtonLista->setEnabled(true);
  LabelPrzewiazki->hide();
  state_.PageState = pageCode(SectionPage::Shapes);
  const bool fromFigure = state_.FigureEditMode;
  const TSectionFileRec& figure =
      state_.SectionFigures[static_cast<std::size_t>(std::clamp<int>(state_.ActiveFigure, 0,
                                                                     static_cast<int>(state_.SectionFigures.size()) - 1))];
  const int shape = fromFigure ? figure.Family : 0;
  if (fromFigure && shape < 4) UserSectionName.clear();
  // A change of index runs the shape handler; otherwise it runs here.
  if (RadioGroupProste->itemIndex() != shape) RadioGroupProste->setItemIndex(shape);
  else RadioGroupProsteClick();
  if (fromFigure) {
    PaintBoxSzkicPaint();
    state_.FigureEditMode = false;
  }
}

void TDeded::RadioGroupProsteClick() {
  const int shape = RadioGroupProste->itemIndex();
  if (!state_.FigureEditMode) {
    UserSectionName.clear();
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
    RadioGroupProsteTyp->show();
    const int type = state_.FigureEditMode && shape != 8 ? state_.SectionFigures[static_cast<std::size_t>(
                                                              std::clamp<int>(state_.ActiveFigure, 0,
                                                                              static_cast<int>(state_.SectionFigures.size()) - 1))]
                                                              .Variant
                                                        : 0;
    RadioGroupProsteTyp->setItemIndex(type);
  } else {
    showProsteLayout();
  }
  if (shape > 3) state_.SectionUnsaved = true;
  updateVariableHeight(false);
  RecomputeSection();
}

void TDeded::RadioGroupProsteTypClick() {
  showProsteLayout();
  updateVariableHeight(true);
  RecomputeSection();
}

void TDeded::showProsteLayout() {
  const int shape = RadioGroupProste->itemIndex();
  const int type = RadioGroupProsteTyp->isHidden() ? 0 : RadioGroupProsteTyp->itemIndex();
  for (int k = 0; k < 8; ++k) {
    const std::size_t i = static_cast<std::size_t>(k);
    ProsteLabels[i]->hide(), ProsteEdits[i]->hide(), ProsteUpDowns[i]->hide();
  }
  CheckBoxRuraGoraca->setVisible(shape == 2 && type != 1);
  CheckBoxScisle->setVisible((shape == 1 || shape == 2) && type == 0);
  const TSectionFileRec* figure = nullptr;
  if (state_.FigureEditMode)
    figure = &state_.SectionFigures[static_cast<std::size_t>(
        std::clamp<int>(state_.ActiveFigure, 0, static_cast<int>(state_.SectionFigures.size()) - 1))];
  if (figure) CheckBoxRuraGoraca->setChecked(figure->Option1 == 1);
  if (!CheckBoxScisle->isHidden() && !CheckBoxScisle->isChecked())
    setProsteEditShown(Gg, QString::fromUtf8("Liczba narożników"), "36");
  for (const Field& f : layoutOf(shape, type)) {
    const QString text = figure ? QString::fromStdString(figure->Params[static_cast<std::size_t>(f.param - 1)])
                                : QString::fromUtf8(f.start);
    setProsteEditShown(f.edit, QString::fromUtf8(f.caption), text);
  }
  placeProsteRows();
}

void TDeded::placeProsteRows() {
  const int shape = RadioGroupProste->itemIndex();
  const int type = RadioGroupProsteTyp->isHidden() ? 0 : RadioGroupProsteTyp->itemIndex();
  std::vector<int> order;
  // The point count of a circle stands in the first row.
  if (!EditGg->isHidden() && !CheckBoxScisle->isHidden()) order.push_back(Gg);
  for (const Field& f : layoutOf(shape, type))
    if (std::find(order.begin(), order.end(), f.edit) == order.end()) order.push_back(f.edit);
  int row = 0;
  for (int k : order) {
    const std::size_t i = static_cast<std::size_t>(k);
    if (ProsteEdits[i]->isHidden()) continue;
    const int top = kShapeRow + kRowHeight * row++;
    ProsteLabels[i]->move(128, top);
    ProsteEdits[i]->move(128, top + 16);
    ProsteUpDowns[i]->move(218, top + 16);
  }
}

void TDeded::setProsteEditShown(int edit, const QString& caption, const QString& text) {
  const std::size_t i = static_cast<std::size_t>(edit);
  ProsteLabels[i]->setText(caption);
  ProsteEdits[i]->setText(text);
  ProsteLabels[i]->show(), ProsteEdits[i]->show(), ProsteUpDowns[i]->show();
}

int TDeded::prosteEditIndex(const NumericEdit* edit) const {
  for (int k = 0; k < 8; ++k)
    if (ProsteEdits[static_cast<std::size_t>(k)] == edit) return k;
  return -1;
}

void TDeded::dimensionKeyPress(NumericEdit* edit, char& key) {
  filterNumericKeyWithBeep(kSectionRealKeys, key);
  if (key != kEnterKey) return;
  key = 0;
  const int which = prosteEditIndex(edit);
  const int shape = RadioGroupProste->itemIndex();
  const double value = numberOf(edit);
  if (which == Gg && !CheckBoxScisle->isHidden()) {
    bool whole = false;
    const int count = edit->text().trimmed().toInt(&whole);
    if (!whole) {
      // The text, the definition and the section stay as they were.
      ShowMessageBox({SuiteProgram::Deded, &settings_, this}, QString::fromUtf8("BŁĄD"),
                     QString::fromUtf8("'%1' nie jest liczbą całkowitą").arg(edit->text()), "", "OK", "");
      return;
    }
    edit->setText(QString::number(std::clamp(count, 3, 36)));
    state_.CurrentDefinition.ForceRebuild = 1;
  } else if (which == S && shape == 3) {
    edit->setText(withUnit(std::min(value, 180.0), "°"));
  } else {
    edit->setText(withUnit(value, " mm"));
    if (shape == 6 && (which == W || which == Lg) && numberOf(EditLg) < numberOf(EditW) / 2)
      EditLg->setText(withUnit(numberOf(EditW) / 2, " mm"));
  }
  RecomputeSection();
  (GroupBoxOK->isHidden() ? ButtonKoniec : ButtonOK)->setFocus();
}

void TDeded::dimensionUpDown(NumericEdit* edit, bool up) {
  const int which = prosteEditIndex(edit);
  const int shape = RadioGroupProste->itemIndex();
  const double step = up ? 1 : -1;
  if (which == Gg && !CheckBoxScisle->isHidden()) {
    const int count = std::clamp(static_cast<int>(std::lround(numberOf(edit) + step)), 3, 36);
    edit->setText(QString::number(count));
    state_.CurrentDefinition.ForceRebuild = 1;
  } else if (which == S && shape == 3) {
    edit->setText(withUnit(std::clamp(numberOf(edit) + step, 1.0, 180.0), "°"));
  } else {
    edit->setText(withUnit(std::max(numberOf(edit) + step, 1.0), " mm"));
    if (shape == 6 && (which == W || which == Lg) && numberOf(EditLg) < numberOf(EditW) / 2)
      EditLg->setText(withUnit(numberOf(EditW) / 2, " mm"));
  }
  RecomputeSection();
}

void TDeded::CheckBoxScisleClick() {
  if (state_.FigureEditMode) return;
  const bool polygon = !CheckBoxScisle->isChecked();
  if (polygon) {
    setProsteEditShown(Gg, QString::fromUtf8("Liczba narożników"), "36");
  } else {
    ProsteLabels[Gg]->hide(), EditGg->hide(), ProsteUpDowns[Gg]->hide();
  }
  placeProsteRows();
  EditOdl->setText("0 m");
  state_.CurrentDefinition.ForceRebuild = 1;
  RecomputeSection();
}

void TDeded::CheckBoxRuraGoracaClick() {
  if (!state_.FigureEditMode) RecomputeSection();
}

}  // namespace tarvo::deded
