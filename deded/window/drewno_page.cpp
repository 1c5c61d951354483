// The page "Drewniane": timber sections of one to five boards. The page
// shows for each kind the groups and edits it needs, keeps the strength
// class of each part on its class button, the fasteners and the battens of
// the board sets in the lower groups, and asks for a rebuild after every
// change. The classes and fasteners reach the computation through the build
// inputs and the section file through the page's control values.

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <cmath>

#include "common/core/number_format.h"
#include "common/core/timber_classes.h"
#include "common/ui/numeric_keys.h"
#include "deded/engine/number_text.h"
#include "deded/window/edit_values.h"
#include "deded/engine/timber_class_names.h"
#include "deded/window/radio_group.h"
#include "deded/window/drewno_page.h"
#include "deded/window/t_form_klasa_dr.h"
#include "platform/widgets/form_controls.h"
#include "platform/widgets/numeric_edit.h"

namespace tarvo::deded {

namespace {

constexpr int kTimberPage = 8;
constexpr int kEditWidth = 70;
constexpr int kGroupWidth = 224;
const char* const kDefaultClass = "C18";
const char* const kDefaultDensity = "(dla 320 kg/m^3)";

bool jointed(int kind) { return kind >= 2 && kind <= 6; }
bool boardSet(int kind) { return kind >= 7 && kind <= 9; }

QString classCaption(int number) {
  const auto timber = timberClassOfNumber(number);
  return timber ? QString::fromUtf8(timber->name.data(), static_cast<int>(timber->name.size())) : QString();
}

// The class button of a part: a flat button showing the class name.
QToolButton* classButton(QWidget* parent, const char* name, const QRect& geometry) {
  auto* b = named(new QToolButton(parent), name, geometry);
  b->setCursor(Qt::PointingHandCursor);
  QPalette p = b->palette();
  p.setColor(QPalette::ButtonText, Qt::blue);
  b->setPalette(p);
  return b;
}

}  // namespace

DrewnoPage::DrewnoPage(PageContext& context, QWidget* sheet) : WindowPage(context, sheet) {
  Label42 = named(new QLabel("Przekroje drewniane", sheet), "Label42", {8, 6, 200, 18});
  QFont bold = Label42->font();
  bold.setBold(true);
  Label42->setFont(bold);
  Label43 = named(new QLabel("PN-B-03150:2000", sheet), "Label43", {8, 22, 112, 16});
  RadioGroupDrewno = named(new RadioGroup(sheet), "RadioGroupDrewno", {8, 40, 112, 226});
  RadioGroupDrewno->setItems({QString::fromUtf8("Prostokątny"), QString::fromUtf8("Okrągły"), "Teowy", "Dwuteowy",
                              "Dwuteowy", "Skrzynkowy", "Skrzynkowy", QString::fromUtf8("Podwójny"),
                              QString::fromUtf8("Potrójny"), QString::fromUtf8("Poczwórny")});
  RadioGroupDrewno->setItemIndex(0);
  RadioGroupDrewno->setClickHandler([this] { RadioGroupDrewnoClick(); });
  buildGroups(sheet);

  CheckBoxGwozdzie = named(new QCheckBox(QString::fromUtf8("Łączniki mechaniczne"), sheet), "CheckBoxGwozdzie",
                           {128, 244, 150, 20});
  CheckBoxGwozdzie->setChecked(true);
  CheckBoxGwozdzie->hide();
  connect(CheckBoxGwozdzie, &QCheckBox::clicked, this, [this] { CheckBoxGwozdzieClick(); });
  LabelDl = named(new QLabel(QString::fromUtf8("Długość"), sheet), "LabelDl", {128, 270, 60, 16});
  LabelDl1 = named(new QLabel("belki", sheet), "LabelDl1", {128, 286, 60, 16});
  EditDl = named(new NumericEdit(sheet), "EditDl", {184, 272, kEditWidth, 22});
  EditDl->setText("10 m");
  UpDownDl = named(new UpDown(sheet), "UpDownDl", {184 + kEditWidth, 272, 17, 22});

  // The variable height and its edits stand right of the web's group and
  // of the fasteners' caption, left of the lower flange's group.
  CheckBoxZmiennyDr = named(new QCheckBox(QString::fromUtf8("Zmienna wysokość"), sheet), "CheckBoxZmiennyDr",
                            {270, 212, 140, 20});
  connect(CheckBoxZmiennyDr, &QCheckBox::clicked, this, [this] { CheckBoxZmiennyDrClick(); });
  EditZmianaDr = named(new NumericEdit(sheet), "EditZmianaDr", {280, 236, kEditWidth, 22});
  EditZmianaDr->setText("10 cm/m");
  UpDownZmianaDr = named(new UpDown(sheet), "UpDownZmianaDr", {280 + kEditWidth, 236, 17, 22});
  LabelOdlDr = named(new QLabel(QString::fromUtf8("Odległość od początku"), sheet), "LabelOdlDr", {274, 266, 136, 16});
  EditOdlDr = named(new NumericEdit(sheet), "EditOdlDr", {280, 282, kEditWidth, 22});
  EditOdlDr->setText("0 m");
  UpDownOdlDr = named(new UpDown(sheet), "UpDownOdlDr", {280 + kEditWidth, 282, 17, 22});
  for (NumericEdit* edit : {EditZmianaDr, EditOdlDr})
    edit->setKeyPressHandler([this, edit](char& key) { timberHeightKeyPress(edit, key); });
  UpDownZmianaDr->setClickHandler([this](UpDownButton b) { timberHeightStep(EditZmianaDr, b == UpDownButton::Up); });
  UpDownOdlDr->setClickHandler([this](UpDownButton b) { timberHeightStep(EditOdlDr, b == UpDownButton::Up); });
  for (QWidget* w : std::initializer_list<QWidget*>{LabelDl, LabelDl1, EditDl, UpDownDl, EditZmianaDr, UpDownZmianaDr,
                                                    LabelOdlDr, EditOdlDr, UpDownOdlDr})
    w->hide();

  struct Stepped {
    NumericEdit* edit;
    UpDown* upDown;
  };
  for (Stepped s : {Stepped{EditB1, UpDownB1}, {EditH1, UpDownH1}, {EditS1, UpDownS1}, {EditD1, UpDownD1},
                    {EditB2, UpDownB2}, {EditH2, UpDownH2}, {EditAdr, UpDownAdr}, {EditB3, UpDownB3},
                    {EditH3, UpDownH3}, {EditS3, UpDownS3}, {EditD3, UpDownD3}, {EditDl, UpDownDl}}) {
    NumericEdit* edit = s.edit;
    edit->setKeyPressHandler([this, edit](char& key) { timberKeyPress(edit, key); });
    s.upDown->setClickHandler([this, edit](UpDownButton b) { timberUpDown(edit, b == UpDownButton::Up); });
  }
}

void DrewnoPage::buildGroups(QWidget* sheet) {
  // Two columns of edits in each flange group, the class and the holes
  // below them.
  auto edit = [](QWidget* parent, const char* name, const char* caption, const char* text, int left, int top,
                 QLabel*& label, NumericEdit*& field, UpDown*& upDown) {
    const std::string n(name);
    label = named(new QLabel(QString::fromUtf8(caption), parent), ("Label" + n).c_str(), {left, top, 100, 16});
    field = named(new NumericEdit(parent), ("Edit" + n).c_str(), {left, top + 16, kEditWidth, 22});
    field->setText(text);
    upDown = named(new UpDown(parent), ("UpDown" + n).c_str(), {left + kEditWidth, top + 16, 17, 22});
  };

  GroupBoxDrGorne = named(new QGroupBox(QString::fromUtf8(" Pas górny "), sheet), "GroupBoxDrGorne",
                          {410, 4, kGroupWidth, 152});
  edit(GroupBoxDrGorne, "B1", "Szerokość b1", "", 8, 16, LabelB1, EditB1, UpDownB1);
  edit(GroupBoxDrGorne, "H1", "Wysokość h1", "", 112, 16, LabelH1, EditH1, UpDownH1);
  edit(GroupBoxDrGorne, "S1", "Odległość s1", "50 mm", 8, 58, LabelS1, EditS1, UpDownS1);
  edit(GroupBoxDrGorne, "D1", "Średnica d1", "6 mm", 112, 58, LabelD1, EditD1, UpDownD1);
  Label40 = named(new QLabel("Klasa drewna", GroupBoxDrGorne), "Label40", {8, 102, 90, 16});
  SpeedButtonKlasa1 = classButton(GroupBoxDrGorne, "SpeedButtonKlasa1", {8, 118, 60, 24});
  CheckBoxOtw1 = named(new QCheckBox("Otwory", GroupBoxDrGorne), "CheckBoxOtw1", {112, 102, 100, 18});
  LabelGw1 = named(new QLabel(QString::fromUtf8("na łączniki"), GroupBoxDrGorne), "LabelGw1", {130, 120, 90, 16});
  connect(SpeedButtonKlasa1, &QToolButton::clicked, this, [this] { SpeedButtonKlasa1Click(); });
  connect(CheckBoxOtw1, &QCheckBox::clicked, this, [this] { CheckBoxOtw1Click(); });
  GroupBoxDrGorne->hide();

  GroupBoxSrodnik = named(new QGroupBox(QString::fromUtf8(" Środnik "), sheet), "GroupBoxSrodnik",
                          {128, 30, 136, 206});
  edit(GroupBoxSrodnik, "B2", "Szerokość b2", "15 cm", 8, 16, LabelB2, EditB2, UpDownB2);
  edit(GroupBoxSrodnik, "H2", "Wysokość h2", "15 cm", 8, 58, LabelH2, EditH2, UpDownH2);
  LabelKlasa2 = named(new QLabel("Klasa drewna", GroupBoxSrodnik), "LabelKlasa2", {8, 102, 100, 16});
  SpeedButtonKlasaDr = classButton(GroupBoxSrodnik, "SpeedButtonKlasaDr", {8, 118, 60, 24});
  connect(SpeedButtonKlasaDr, &QToolButton::clicked, this, [this] { SpeedButtonKlasaDrClick(); });
  EditAdr = named(new NumericEdit(GroupBoxSrodnik), "EditAdr", {8, 150, kEditWidth, 22});
  EditAdr->setText("10 cm");
  UpDownAdr = named(new UpDown(GroupBoxSrodnik), "UpDownAdr", {8 + kEditWidth, 150, 17, 22});
  LabelRozstaw = named(new QLabel(QString::fromUtf8("Wewnętrzny rozstaw środników"), GroupBoxSrodnik), "LabelRozstaw",
                       {8, 172, 124, 30});
  LabelRozstaw->setWordWrap(true);
  for (QWidget* w : std::initializer_list<QWidget*>{EditAdr, UpDownAdr, LabelRozstaw}) w->hide();

  GroupBoxDrDolne = named(new QGroupBox(" Pas dolny ", sheet), "GroupBoxDrDolne", {410, 164, kGroupWidth, 152});
  edit(GroupBoxDrDolne, "B3", "Szerokość b3", "", 8, 16, LabelB3, EditB3, UpDownB3);
  edit(GroupBoxDrDolne, "S3", "Odległość s3", "50 mm", 112, 16, LabelS3, EditS3, UpDownS3);
  edit(GroupBoxDrDolne, "H3", "Wysokość h3", "", 8, 58, LabelH3, EditH3, UpDownH3);
  edit(GroupBoxDrDolne, "D3", "Średnica d3", "6 mm", 112, 58, LabelD3, EditD3, UpDownD3);
  Label41 = named(new QLabel("Klasa drewna", GroupBoxDrDolne), "Label41", {8, 102, 90, 16});
  SpeedButtonKlasa3 = classButton(GroupBoxDrDolne, "SpeedButtonKlasa3", {8, 118, 60, 24});
  CheckBoxOtw3 = named(new QCheckBox("Otwory", GroupBoxDrDolne), "CheckBoxOtw3", {112, 102, 100, 18});
  LabelGw3 = named(new QLabel(QString::fromUtf8("na łączniki"), GroupBoxDrDolne), "LabelGw3", {130, 120, 90, 16});
  connect(SpeedButtonKlasa3, &QToolButton::clicked, this, [this] { SpeedButtonKlasa3Click(); });
  connect(CheckBoxOtw3, &QCheckBox::clicked, this, [this] { CheckBoxOtw1Click(); });
  // The battens of the board sets take the place of the width and the
  // class.
  ComboBoxPrzew = named(new QComboBox(GroupBoxDrDolne), "ComboBoxPrzew", {8, 32, 90, 22});
  ComboBoxPrzew->addItems({"Klej", QString::fromUtf8("Gwoździe"), QString::fromUtf8("Śruby")});
  ComboBoxPrzew->setCurrentIndex(1);
  RadioButtonWew = named(new QRadioButton(QString::fromUtf8("Wewnątrz"), GroupBoxDrDolne), "RadioButtonWew",
                         {8, 104, 96, 18});
  RadioButtonWew->setChecked(true);
  RadioButtonZew = named(new QRadioButton(QString::fromUtf8("Zewnątrz"), GroupBoxDrDolne), "RadioButtonZew",
                         {8, 124, 96, 18});
  connect(RadioButtonWew, &QRadioButton::clicked, this, [this] { RadioButtonWewClick(); });
  connect(RadioButtonZew, &QRadioButton::clicked, this, [this] { RadioButtonZewClick(); });
  CheckBoxPrzewDr = named(new QCheckBox(GroupBoxDrDolne), "CheckBoxPrzewDr", {kGroupWidth - 24, 0, 18, 18});
  CheckBoxPrzewDr->setChecked(true);
  connect(CheckBoxPrzewDr, &QCheckBox::clicked, this, [this] { CheckBoxPrzewDrClick(); });
  for (QWidget* w : std::initializer_list<QWidget*>{ComboBoxPrzew, RadioButtonWew, RadioButtonZew, CheckBoxPrzewDr})
    w->hide();
  GroupBoxDrDolne->hide();
}

std::optional<std::string> DrewnoPage::fixedClass() const {
  // The editor passes the class with a leading blank.
  return fixedTimberClass({ctx_.start().sectionFileText, ctx_.start().material});
}

void DrewnoPage::TabSheetDrewnoShow() {
  ctx_.enterPage();
  ctx_.closing().SpeedButtonLista->setEnabled(true);
  ctx_.closing().SpeedButtonZapisz->setEnabled(true);
  ctx_.state().PageState = kTimberPage;
  ctx_.PreparePage();
  ctx_.setMaterialCaption(kDefaultDensity);
  ctx_.hideMaterials({0, 1});
  const int kind = ctx_.state().FigureEditMode ? ctx_.state().SectionFigures[0].Family : 0;
  if (RadioGroupDrewno->itemIndex() != kind) RadioGroupDrewno->setItemIndex(kind);
  else RadioGroupDrewnoClick();
  ctx_.state().FigureEditMode = false;
}

void DrewnoPage::RadioGroupDrewnoClick() {
  const int kind = RadioGroupDrewno->itemIndex();
  const bool restoring = ctx_.state().FigureEditMode;
  if (!restoring) ctx_.userSectionName().clear();

  // Reset to the controls every kind starts from.
  for (QWidget* w : std::initializer_list<QWidget*>{ComboBoxPrzew, RadioButtonWew, RadioButtonZew}) w->hide();
  LabelRozstaw->setVisible(kind == 5);
  LabelB2->setText(QString::fromUtf8("Szerokość b2"));
  LabelH2->setText(QString::fromUtf8("Wysokość h2"));
  LabelH3->setText(QString::fromUtf8("Wysokość h3"));
  LabelS3->setText(QString::fromUtf8("Odległość s3"));
  if (kind == 0) LabelB2->setText(QString::fromUtf8("Szerokość b")), LabelH2->setText(QString::fromUtf8("Wysokość h"));
  if (kind == 1) LabelH2->setText(QString::fromUtf8("Średnica D"));
  if (boardSet(kind)) LabelB2->setText(QString::fromUtf8("Grubość b")), LabelH2->setText(QString::fromUtf8("Wysokość h"));
  GroupBoxSrodnik->setTitle(kind <= 1 ? QString() : boardSet(kind) ? " Deska " : QString::fromUtf8(" Środnik "));
  for (QWidget* w : std::initializer_list<QWidget*>{LabelB2, LabelH2, EditB2, EditH2, UpDownB2, UpDownH2,
                                                    SpeedButtonKlasa3, Label41, LabelB3, EditB3, UpDownB3, LabelD3,
                                                    EditD3, UpDownD3, LabelGw3, CheckBoxOtw3, LabelS3, EditS3,
                                                    UpDownS3})
    w->show();
  LabelB3->setText(QString::fromUtf8("Szerokość b3"));
  GroupBoxDrDolne->resize(GroupBoxDrGorne->width(), GroupBoxDrDolne->height());
  GroupBoxDrDolne->setTitle(" Pas dolny ");
  GroupBoxDrGorne->hide();
  GroupBoxDrDolne->hide();
  CheckBoxGwozdzie->show();
  SpeedButtonKlasaDr->hide();
  LabelKlasa2->hide();
  LabelKlasa2->setText("Klasa drewna");
  for (QWidget* w : std::initializer_list<QWidget*>{EditZmianaDr, UpDownZmianaDr, LabelOdlDr, EditOdlDr, UpDownOdlDr,
                                                    EditAdr, UpDownAdr})
    w->hide();
  EditAdr->move(SpeedButtonKlasaDr->x(), SpeedButtonKlasaDr->y() + SpeedButtonKlasaDr->height() + 8);
  UpDownAdr->move(EditAdr->x() + EditAdr->width(), EditAdr->y());
  CheckBoxOtw3->setText("Otwory");
  CheckBoxPrzewDr->hide();

  if (restoring) {
    const TSectionFileRec& head = ctx_.state().SectionFigures[0];
    SpeedButtonKlasa1->setText(classCaption(head.Option1));
    EditB1->setText(QString::fromStdString(head.Params[0]));
    EditH1->setText(QString::fromStdString(head.Params[1]));
    CheckBoxOtw1->setChecked(head.ListIndex2 == 1);
    EditS1->setText(QString::fromStdString(generalText(head.ThicknessG) + " mm"));
    EditD1->setText(QString::fromStdString(head.Params[6]));
    SpeedButtonKlasaDr->setText(classCaption(head.Option2));
    EditB2->setText(QString::fromStdString(head.Params[2]));
    EditH2->setText(QString::fromStdString(head.Params[3]));
    SpeedButtonKlasa3->setText(classCaption(head.Option3));
    EditB3->setText(QString::fromStdString(head.Params[4]));
    EditH3->setText(QString::fromStdString(head.Params[5]));
    CheckBoxOtw3->setChecked(head.ListIndex3 == 1);
    EditS3->setText(QString::fromStdString(generalText(head.ThicknessT) + (kind > 6 ? " cm" : " mm")));
    EditD3->setText(QString::fromStdString(head.Params[7]));
    if ((head.Family == 5 || boardSet(head.Family)) && ctx_.state().SectionFigures.size() > 2)
      EditAdr->setText(QString::fromStdString(ctx_.state().SectionFigures[2].Params[2]));
    if (boardSet(head.Family)) {
      ComboBoxPrzew->setCurrentIndex(static_cast<int>(std::lround(head.Props.Dim[5])));
      if (head.Props.Dim[6] == 1.0) RadioButtonWew->setChecked(true);
      if (head.Props.Dim[6] == 0.0) RadioButtonZew->setChecked(true);
      CheckBoxPrzewDr->setChecked(head.Props.Dim[4] == 1.0);
    }
    CheckBoxGwozdzie->setChecked(head.Variant == 1);
  }
  if (fixedClass()) {
    QFont f = SpeedButtonKlasaDr->font();
    f.setBold(true);
    SpeedButtonKlasaDr->setFont(f);
    QPalette p = SpeedButtonKlasaDr->palette();
    p.setColor(QPalette::ButtonText, Qt::black);
    SpeedButtonKlasaDr->setPalette(p);
    SpeedButtonKlasaDr->setCursor(Qt::ArrowCursor);
  }

  const bool firstSection = ctx_.start().sectionFileText.find(".001") != std::string::npos;
  CheckBoxZmiennyDr->hide();
  if (kind == 0) CheckBoxZmiennyDr->show();
  if (kind >= 3 && kind <= 6 && !CheckBoxGwozdzie->isChecked()) CheckBoxZmiennyDr->show();
  if (firstSection) CheckBoxZmiennyDr->hide();

  auto defaults = [&](std::initializer_list<std::pair<NumericEdit*, const char*>> texts) {
    if (restoring) return;
    for (const auto& [edit, text] : texts) edit->setText(text);
  };
  switch (kind) {
    case 0: CheckBoxGwozdzie->hide(); break;
    case 1:
      for (QWidget* w : std::initializer_list<QWidget*>{LabelB2, EditB2, UpDownB2, CheckBoxGwozdzie}) w->hide();
      break;
    case 2:
      defaults({{EditB1, "20 cm"}, {EditH1, "3 cm"}, {EditB2, "3 cm"}, {EditH2, "20 cm"}});
      GroupBoxDrGorne->show();
      break;
    case 3:
    case 4:
    case 5:
    case 6:
      if (kind == 3) {
        defaults({{EditB1, "20 cm"}, {EditH1, "3 cm"}, {EditB2, "3 cm"}, {EditH2, "20 cm"}, {EditB3, "20 cm"},
                  {EditH3, "3 cm"}});
      } else if (kind == 4) {
        defaults({{EditB1, "10 cm"}, {EditH1, "5 cm"}, {EditB2, "3 cm"}, {EditH2, "20 cm"}, {EditB3, "10 cm"},
                  {EditH3, "5 cm"}});
      } else {
        defaults({{EditB1, "20 cm"}, {EditH1, "3 cm"}, {EditB2, "6 cm"}, {EditH2, "20 cm"}, {EditB3, "20 cm"},
                  {EditH3, "3 cm"}});
      }
      GroupBoxDrGorne->show();
      showFastenerControls();
      GroupBoxDrDolne->show();
      if (kind == 5) EditAdr->show(), UpDownAdr->show();
      if (kind == 6) LabelB3->hide(), EditB3->hide(), UpDownB3->hide();
      break;
    default: {
      ComboBoxPrzew->show(), RadioButtonWew->show(), RadioButtonZew->show();
      for (QWidget* w : std::initializer_list<QWidget*>{EditB3, UpDownB3, CheckBoxOtw3, LabelGw3}) w->hide();
      LabelB3->setText(QString::fromUtf8("  Połączenie"));
      if (RadioButtonWew->isChecked() && ComboBoxPrzew->count() == 2) ComboBoxPrzew->addItem(QString::fromUtf8("Śruby"));
      if (RadioButtonZew->isChecked() && ComboBoxPrzew->count() == 3) ComboBoxPrzew->removeItem(2);
      CheckBoxPrzewDr->show();
      CheckBoxGwozdzie->hide();
      GroupBoxDrDolne->setTitle(QString::fromUtf8(" Przewiązki "));
      LabelKlasa2->setText(QString::fromUtf8("Odstęp a"));
      LabelKlasa2->show();
      LabelH3->setText(QString::fromUtf8("Odległość L1"));
      LabelS3->setText(QString::fromUtf8("Wysokość L2"));
      CheckBoxOtw3->setText(QString::fromUtf8("Wewnątrz"));
      EditAdr->move(SpeedButtonKlasaDr->pos());
      UpDownAdr->move(EditAdr->x() + EditAdr->width(), EditAdr->y());
      EditAdr->show(), UpDownAdr->show();
      if (!restoring) {
        CheckBoxPrzewDr->setChecked(true);
        ComboBoxPrzew->setCurrentIndex(1);
        defaults({{EditB2, "3 cm"}, {EditH2, "20 cm"}, {EditAdr, "10 cm"}, {EditH3, "100 cm"}, {EditS3, "20 cm"}});
      }
      for (QWidget* w : std::initializer_list<QWidget*>{SpeedButtonKlasa3, Label41, LabelD3, EditD3, UpDownD3, LabelGw3})
        w->hide();
      GroupBoxDrDolne->resize(UpDownS3->x() + UpDownS3->width() + 12, GroupBoxDrDolne->height());
      CheckBoxPrzewDr->move(GroupBoxDrDolne->width() - 24, 0);
      GroupBoxDrDolne->show();
      CheckBoxPrzewDrClick();
      break;
    }
  }

  if (jointed(kind)) {
    if (SpeedButtonKlasaDr->text().isEmpty()) {
      const auto fixed = fixedClass();
      SpeedButtonKlasaDr->setText(QString::fromStdString(fixed.value_or(kDefaultClass)));
    }
    // Every one of the class names has its density, a restored class as
    // well as a chosen one (the show step put the default's in its place).
    if (auto caption = timberDensityCaption(SpeedButtonKlasaDr->text().toStdString()))
      ctx_.setMaterialCaption(QString::fromStdString(*caption));
    if (!restoring) {
      SpeedButtonKlasa1->setText(SpeedButtonKlasaDr->text());
      SpeedButtonKlasa3->setText(SpeedButtonKlasaDr->text());
    }
    SpeedButtonKlasaDr->show();
    LabelKlasa2->show();
  }
  const bool fastenersOn = !CheckBoxGwozdzie->isHidden() && CheckBoxGwozdzie->isChecked();
  for (QWidget* w : std::initializer_list<QWidget*>{LabelDl, LabelDl1, EditDl, UpDownDl}) w->setVisible(fastenersOn);
  ctx_.RecomputeSection();
}

void DrewnoPage::showFastenerControls() {
  const bool on = CheckBoxGwozdzie->isChecked();
  for (QWidget* w : std::initializer_list<QWidget*>{CheckBoxOtw1, LabelGw1, LabelS1, EditS1, UpDownS1, LabelD1, EditD1,
                                                    UpDownD1, CheckBoxOtw3, LabelGw3, LabelS3, EditS3, UpDownS3,
                                                    LabelD3, EditD3, UpDownD3})
    w->setVisible(on);
  const bool fastenersOn = !CheckBoxGwozdzie->isHidden() && on;
  for (QWidget* w : std::initializer_list<QWidget*>{LabelDl, LabelDl1, EditDl, UpDownDl}) w->setVisible(fastenersOn);
  const int kind = RadioGroupDrewno->itemIndex();
  CheckBoxZmiennyDr->setVisible((CheckBoxGwozdzie->isHidden() || !on) && kind != 2);
  if (ctx_.start().sectionFileText.find(".001") != std::string::npos) CheckBoxZmiennyDr->hide();
  CheckBoxZmiennyDr->setChecked(false);
  CheckBoxZmiennyDrClick();
  for (NumericEdit* edit : {EditD1, EditD3})
    if (edit->text().isEmpty() || edit->text() == "0") edit->setText("6");
  for (NumericEdit* edit : {EditS1, EditS3})
    if (edit->text().isEmpty() || edit->text() == "0") edit->setText("50");
}

void DrewnoPage::CheckBoxGwozdzieClick() {
  showFastenerControls();
  ctx_.RecomputeSection();
}

void DrewnoPage::CheckBoxOtw1Click() { ctx_.RecomputeSection(); }

void DrewnoPage::chooseTimberClass(QToolButton* button) {
  button->setDown(true);
  TFormKlasaDr dialog(ctx_.settingsStore(), ctx_.dialogParent());
  DialogPlace place = ctx_.dialogPosition();
  if (dialog.showModalAt(place) == ModalResult::OK && !dialog.chosenClass().isEmpty()) {
    button->setText(dialog.chosenClass());
    if (button == SpeedButtonKlasaDr)
      if (auto caption = timberDensityCaption(button->text().toStdString()))
        ctx_.setMaterialCaption(QString::fromStdString(*caption));
    ctx_.dialogPosition() = place;
  }
  if (button == SpeedButtonKlasaDr) {
    SpeedButtonKlasa1->setText(SpeedButtonKlasaDr->text());
    SpeedButtonKlasa3->setText(SpeedButtonKlasaDr->text());
  }
  button->setDown(false);
  ctx_.RecomputeSection();
}

void DrewnoPage::SpeedButtonKlasaDrClick() {
  // The model editor fixed the class of the member.
  if (fixedClass()) return;
  chooseTimberClass(SpeedButtonKlasaDr);
}

void DrewnoPage::SpeedButtonKlasa1Click() { chooseTimberClass(SpeedButtonKlasa1); }

void DrewnoPage::SpeedButtonKlasa3Click() { chooseTimberClass(SpeedButtonKlasa3); }

void DrewnoPage::timberKeyPress(NumericEdit* edit, char& key) {
  filterNumericKeyWithBeep(kSectionRealKeys, key);
  if (key != kEnterKey) return;
  key = 0;
  const int kind = RadioGroupDrewno->itemIndex();
  const char* unit = edit == EditDl                                              ? " m"
                     : edit == EditS1 || edit == EditD1 || edit == EditD3        ? " mm"
                     : edit == EditS3                                            ? (kind > 6 ? " cm" : " mm")
                                                                                 : " cm";
  edit->setText(QString::fromStdString(generalText(numberOf(edit)) + unit));
  ctx_.RecomputeSection();
  ctx_.closing().ButtonKoniec->setFocus();
}

void DrewnoPage::timberUpDown(NumericEdit* edit, bool up) {
  const int kind = RadioGroupDrewno->itemIndex();
  const char* unit = edit == EditDl                                              ? " m"
                     : edit == EditS1 || edit == EditD1 || edit == EditD3        ? " mm"
                     : edit == EditS3                                            ? (kind > 6 ? " cm" : " mm")
                                                                                 : " cm";
  const double value = std::max(numberOf(edit) + (up ? 1 : -1), 1.0);
  edit->setText(QString::fromStdString(generalText(value) + unit));
  ctx_.RecomputeSection();
}

void DrewnoPage::CheckBoxZmiennyDrClick() {
  const bool on = CheckBoxZmiennyDr->isChecked();
  for (QWidget* w : std::initializer_list<QWidget*>{EditZmianaDr, UpDownZmianaDr, LabelOdlDr, EditOdlDr, UpDownOdlDr})
    w->setVisible(on);
}

void DrewnoPage::timberHeightKeyPress(NumericEdit* edit, char& key) {
  filterNumericKeyWithBeep(kSectionSignedRealKeys, key);
  if (key != kEnterKey) return;
  key = 0;
  edit->setText(QString::fromStdString(generalText(numberOf(edit)) + (edit == EditOdlDr ? " m" : " cm/m")));
  ctx_.closing().ButtonKoniec->setFocus();
  previewTimberHeight();
}

void DrewnoPage::timberHeightStep(NumericEdit* edit, bool up) {
  double value = numberOf(edit) + (up ? 1 : -1);
  if (std::fabs(value) < 0.000001) value = 0;
  if (edit == EditOdlDr && value < 0.000001) value = 0;
  edit->setText(QString::fromStdString(generalText(value) + (edit == EditOdlDr ? " m" : " cm/m")));
  previewTimberHeight();
}

void DrewnoPage::previewTimberHeight() {
  // The edit keeps the height at the start; the section shown is the one
  // at the distance given.
  const double h = numberOf(EditH2) + numberOf(EditZmianaDr) * numberOf(EditOdlDr);
  const bool rectangle = RadioGroupDrewno->itemIndex() == 0;
  const std::size_t varied = rectangle ? 0 : 2;
  const std::size_t length = rectangle ? TSectionDefRec::kFirstParamLength : TSectionDefRec::kParamLength;
  ctx_.state().CurrentDefinition.Params[varied] = firstCharacters(generalText(h), length);
  ctx_.buildAndPaint();
}

void DrewnoPage::CheckBoxPrzewDrClick() {
  const bool on = CheckBoxPrzewDr->isChecked();
  for (QWidget* w : std::initializer_list<QWidget*>{LabelH3, EditH3, UpDownH3, LabelS3, EditS3, UpDownS3, CheckBoxOtw3,
                                                    ComboBoxPrzew, RadioButtonWew, RadioButtonZew})
    w->setEnabled(on);
}

void DrewnoPage::RadioButtonWewClick() {
  if (RadioButtonWew->isChecked() && ComboBoxPrzew->count() == 2) ComboBoxPrzew->addItem(QString::fromUtf8("Śruby"));
}

void DrewnoPage::RadioButtonZewClick() {
  // Bolts only hold battens put inside.
  if (!RadioButtonZew->isChecked() || ComboBoxPrzew->count() != 3) return;
  if (ComboBoxPrzew->currentIndex() > 1) ComboBoxPrzew->setCurrentIndex(1);
  ComboBoxPrzew->removeItem(2);
}

void DrewnoPage::addControls(PageControls& c) const {
  c.index["RadioGroupDrewno"] = RadioGroupDrewno->itemIndex();
  for (const NumericEdit* edit : {EditB1, EditH1, EditS1, EditD1, EditB2, EditH2, EditAdr, EditB3, EditH3, EditS3,
                                  EditD3, EditDl, EditZmianaDr, EditOdlDr})
    c.text[edit->objectName().toStdString()] = edit->text().toStdString();
  for (const QToolButton* b : {SpeedButtonKlasa1, SpeedButtonKlasaDr, SpeedButtonKlasa3})
    c.text[b->objectName().toStdString()] = b->text().toStdString();
  c.text["StartParameter2"] = ctx_.start().material;
  c.index["ComboBoxPrzew"] = ComboBoxPrzew->currentIndex();
  for (const QAbstractButton* b : std::initializer_list<const QAbstractButton*>{
           CheckBoxOtw1, CheckBoxOtw3, CheckBoxGwozdzie, CheckBoxPrzewDr, RadioButtonWew, RadioButtonZew,
           CheckBoxZmiennyDr})
    c.checked[b->objectName().toStdString()] = b->isChecked();
  if (!CheckBoxZmiennyDr->isHidden()) c.available.insert("CheckBoxZmiennyDr");
}

void DrewnoPage::addBuildInputs(BuildInputs& in) const {
  in.timberClasses = {LookupTimberClass(SpeedButtonKlasa1->text().toStdString()),
                      LookupTimberClass(SpeedButtonKlasaDr->text().toStdString()),
                      LookupTimberClass(SpeedButtonKlasa3->text().toStdString())};
  BuildInputs::Fasteners& f = in.fasteners;
  f.mechanical = CheckBoxGwozdzie->isChecked();
  f.diameters = {numberOf(EditD1), numberOf(EditD3)};
  f.spacings = {numberOf(EditS1), numberOf(EditS3)};
  f.predrilled = {CheckBoxOtw1->isChecked(), CheckBoxOtw3->isChecked()};
  f.beamLength = numberOf(EditDl);
}

bool DrewnoPage::classGivesDensity() const { return !SpeedButtonKlasaDr->isHidden(); }

}  // namespace tarvo::deded
