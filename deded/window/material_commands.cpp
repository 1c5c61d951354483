// The tools beside the section definitions: the material behind the mass
// per metre, the section's name, and the variable height of the shapes of
// the page "Proste".

#include <QCheckBox>
#include <QCursor>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>
#include <cmath>

#include "common/core/number_format.h"
#include "common/ui/numeric_keys.h"
#include "deded/engine/number_text.h"
#include "deded/window/radio_group.h"
#include "deded/window/section_sketch.h"
#include "deded/window/small_dialogs.h"
#include "deded/window/t_form_przewiazki.h"
#include "deded/window/t_deded.h"
#include "platform/widgets/numeric_edit.h"

namespace tarvo::deded {

namespace {

struct Material {
  const char* caption;
  double density;  // kg/m³, 0 for "Inny materiał"
};

constexpr Material kMaterials[] = {
    {"Stal (7850 kg/m^3)", 7850},  {"Beton (2500 kg/m^3)", 2500}, {"Drewno (290 kg/m^3)", 290},
    {"Drewno (310 kg/m^3)", 310},  {"Drewno (320 kg/m^3)", 320},  {"Drewno (330 kg/m^3)", 330},
    {"Drewno (340 kg/m^3)", 340},  {"Drewno (350 kg/m^3)", 350},  {"Drewno (370 kg/m^3)", 370},
    {"Drewno (380 kg/m^3)", 380},  {"Drewno (400 kg/m^3)", 400},  {"Drewno (410 kg/m^3)", 410},
    {"Drewno (420 kg/m^3)", 420},  {"Drewno (430 kg/m^3)", 430},  {"Drewno (440 kg/m^3)", 440},
    {"Drewno (450 kg/m^3)", 450},  {"Drewno (460 kg/m^3)", 460},  {"Drewno (530 kg/m^3)", 530},
    {"Drewno (560 kg/m^3)", 560},  {"Drewno (590 kg/m^3)", 590},  {"Drewno (650 kg/m^3)", 650},
    {"Drewno (700 kg/m^3)", 700},  {"Drewno (900 kg/m^3)", 900},  {"Inny materiał", 0},
};

std::string generalText(double value) {
  return FormatReal(RealMode::Variable, 4, value, 4, NumberFormat{}, NumberDialect::Section);
}

}  // namespace

void TDeded::buildMaterialMenu() {
  PopupMenuMater = new QMenu(this);
  PopupMenuMater->setObjectName("PopupMenuMater");
  for (const Material& m : kMaterials) {
    QAction* item = PopupMenuMater->addAction(QString::fromUtf8(m.caption));
    const double density = m.density;
    if (density > 0) connect(item, &QAction::triggered, this, [this, density] { chooseDensity(density); });
    else connect(item, &QAction::triggered, this, [this] { InnyMatClick(); });
  }
}

void TDeded::LabelMaterialClick() {
  // The timber page's class gives the density there.
  if (state_.PageState == pageCode(SectionPage::Timber) && !SpeedButtonKlasaDr->isHidden()) return;
  PopupMenuMater->popup(QCursor::pos());
}

void TDeded::chooseDensity(double density) {
  SpeedButtonMat->setText(QString::fromStdString("(dla " + FormatValue(kAutomaticDecimals, " kg/m^3", density) + ")"));
  LabelWG->setText(
      QString::fromStdString(FormatValue(kAutomaticDecimals, " kg/m", massPerMetre(state_.CurrentProps.A, density))));
}

void TDeded::StalClick() { chooseDensity(7850); }

void TDeded::BetonClick() { chooseDensity(2500); }

void TDeded::InnyMatClick() {
  TFormZmiana dialog(settings_, this);
  dialog.setWindowTitle(QString::fromUtf8("Masa"));
  dialog.Label1->hide(), dialog.Label3->hide(), dialog.Edit1->hide(), dialog.Edit3->hide();
  dialog.Label2->setText(QString::fromUtf8("Gęstość masy"));
  const QString caption = SpeedButtonMat->text();
  const int blank = caption.indexOf(' ');
  dialog.Edit2->setText(blank < 0 ? QString() : caption.mid(blank + 1).chopped(1));
  DialogPlace place = DialogPosition;
  if (dialog.showModalAt(place) != ModalResult::OK) return;
  DialogPosition = place;
  chooseDensity(ParseReal(dialog.Edit2->text().toStdString()));
}

void TDeded::LabelNazwaClick() {
  TFormZmiana dialog(settings_, this);
  dialog.setWindowTitle("Opis przekroju");
  dialog.Label1->hide(), dialog.Label3->hide(), dialog.Edit1->hide(), dialog.Edit3->hide();
  dialog.Label2->setText("");
  const int left = dialog.Edit2->x();
  dialog.Edit2->setGeometry(8, dialog.Edit2->y(), dialog.Edit2->width() + left - 8, dialog.Edit2->height());
  dialog.Edit2->setText(QString::fromStdString(state_.CurrentProps.Name));
  DialogPlace place = DialogPosition;
  if (dialog.showModalAt(place) != ModalResult::OK) return;
  DialogPosition = place;
  state_.CurrentProps.Name = firstCharacters(dialog.Edit2->text().toStdString(), 20);
  UserSectionName = state_.CurrentProps.Name;
  LabelNazwa->setText(QString::fromStdString(" " + state_.CurrentProps.Name));
}

void TDeded::LabelPrzewiazkiClick() {
  TFormPrzewiazki dialog(settings_, CurrentBattens, this);
  // The set's spacing stands for the batten thickness until one is typed.
  if (!EditUkladH->isHidden()) dialog.Edit3->setText(EditUkladH->text());
  else if (!EditUkladV->isHidden()) dialog.Edit3->setText(EditUkladV->text());
  dialog.pressKind(CurrentBattens.kind);
  DialogPlace place = DialogPosition;
  if (dialog.showModalAt(place) != ModalResult::OK) return;
  DialogPosition = place;
  CurrentBattens = dialog.battens();
  if (!state_.SectionFigures.empty()) state_.SectionFigures[0].Battens = CurrentBattens;
}

void TDeded::updateVariableHeight(bool afterType) {
  const int shape = RadioGroupProste->itemIndex();
  const int type = RadioGroupProsteTyp->isHidden() ? 0 : RadioGroupProsteTyp->itemIndex();
  const bool offered = shape == 0 || shape == 1 || shape == 2 || shape == 4 || shape == 5;
  // Sections of the job's ".001" never vary.
  const bool firstSection = start_.sectionFileText.find(".001") != std::string::npos;
  bool shown = offered && !firstSection;
  CheckBoxZmienny->setText(QString::fromUtf8("Zmienna wysokość"));
  if (afterType) {
    shown = offered;
    if ((shape == 1 || shape == 2) && type == 0) CheckBoxZmienny->setText(QString::fromUtf8("Zmienna średnica"));
    if ((shape == 1 || shape == 2) && type == 1) shown = false;
    if (shape == 2 && type == 2) CheckBoxZmienny->setText(QString::fromUtf8("Zmienna szerokość"));
    if (shape == 4) shown = (type == 0 || type == 1) && !firstSection;
  }
  CheckBoxZmienny->setVisible(shown);
  EditOdl->setText("0 m");
  CheckBoxZmiennyClick();
}

void TDeded::CheckBoxZmiennyClick() {
  const bool on = !CheckBoxZmienny->isHidden() && CheckBoxZmienny->isChecked();
  for (QWidget* w : std::initializer_list<QWidget*>{EditZmienny, UpDownZmienny, Label35, EditOdl, UpDownOdl})
    w->setVisible(on);
}

void TDeded::previewVariableHeight() {
  const bool tube = RadioGroupProste->itemIndex() == 2 && RadioGroupProsteTyp->itemIndex() == 3;
  const NumericEdit* baseEdit = tube ? EditS : EditH;
  const double base = ParseReal(baseEdit->text().toStdString());
  const double x = ParseReal(EditOdl->text().toStdString());
  const double g = ParseReal(EditZmienny->text().toStdString());
  const std::size_t varied = tube ? 2 : 0;
  const std::size_t length = varied == 0 ? TSectionDefRec::kFirstParamLength : TSectionDefRec::kParamLength;
  state_.CurrentDefinition.Params[varied] = firstCharacters(generalText(x * g + base), length);
  buildAndPaint();
}

void TDeded::variableHeightStep(NumericEdit* edit, bool up) {
  double value = ParseReal(edit->text().toStdString()) + (up ? 1 : -1);
  if (std::fabs(value) < 0.000001) value = 0;
  if (edit == EditOdl && value < 0.000001) value = 0;
  edit->setText(QString::fromStdString(generalText(value) + (edit == EditOdl ? " m" : " mm/m")));
  previewVariableHeight();
}

void TDeded::variableHeightKeyPress(NumericEdit* edit, char& key) {
  filterNumericKeyWithBeep(kSectionSignedRealKeys, key);
  if (key != kEnterKey) return;
  key = 0;
  edit->setText(QString::fromStdString(generalText(ParseReal(edit->text().toStdString())) +
                                       (edit == EditOdl ? " m" : " mm/m")));
  ButtonKoniec->setFocus();
  previewVariableHeight();
}

}  // namespace tarvo::deded
