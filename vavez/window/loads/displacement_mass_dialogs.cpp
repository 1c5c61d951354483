/*
 * Builds five dialogs in code: support displacements, replacement of mass values, a mass summary,
 * the own mass multiplier and the forces of rotation. A constructor places the controls, fills
 * them from its request and connects the handlers; the model kind decides which choices are shown.
 * The edits hold text, mostly with the unit behind the number, and editValue turns it back into a
 * number whenever a handler or an answer needs it. Two dialogs hand their input back through
 * answer(), the own mass dialog through multiplier(), while the mass replacement acts at once,
 * before its window is closed.
 */
#include "vavez/window/loads/displacement_mass_dialogs.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include <cmath>

#include "common/core/number_text.h"
#include "common/ui/edit_value.h"
#include "common/ui/numeric_keys.h"
#include "platform/widgets/form_controls.h"
#include "vavez/window/loads/load_dialog_controls.h"

namespace tarvo {

namespace {

// Gives the bare number; a caller that wants a unit appends it.
QString real(double v, const NumberFormat& format) {
  return utf8(FormatReal(RealMode::Variable, 0, v, kVariableDecimals, format));
}

// Creates the "?" button in the dialog's own field and ties it to a help topic. The handler runs
// long after the constructor, so the context is captured by copy. The topic is captured as a
// pointer and must therefore be a string literal or live as long as the dialog. The context may
// come without a help function, and the button then does nothing.
void helpButton(TarvoDialog& d, QToolButton*& button, const DialogContext& context, const char* topic,
                const QRect& geometry) {
  button = hintedToolButton(&d, "SpeedButtonHelp", "?", "Porada", geometry);
  d.setHelpHandler([context, topic] {
    if (context.showPrompterTopic) context.showPrompterTopic(utf8(topic), 2);
  });
  d.connectHelpButton(button);
}

bool kindIn(ModelKind k, std::initializer_list<ModelKind> kinds) {
  return std::find(kinds.begin(), kinds.end(), k) != kinds.end();
}

}  // namespace

// The shape of the displacement decides the form: a linear one has a start and an end value in mm,
// any other a single radius in metres, with the end controls hidden. For viewing, the same
// controls are filled but locked. The existing description is shown only in that case; otherwise
// the field starts empty.
TFormSzkody::TFormSzkody(const DialogContext& context, const GroundDeformationRequest& request,
                         const NumberFormat& format)
    : TarvoDialog(context.owner), context_(context), format_(format) {
  setObjectName("FormSzkody");
  setWindowTitle(utf8(request.caption));
  if (context.settings) applyDialogColour(*context.settings);
  setClientSize(300, 236);
  const TDisplacementTypeRec& t = request.type;
  // Set before the edits are filled, because unit() and the captions depend on it.
  linear_ = t.shape == TDisplacementTypeRec::kLinear;
  LabelOpis = namedLabel(this, "LabelOpis", "Opis", {8, 8, 40, 18});
  EditOpis = named(new QLineEdit(this), "EditOpis", {52, 6, 240, 24});
  EditOpis->setMaxLength(40);
  if (request.readOnly) EditOpis->setText(utf8(t.name));
  LabelKierunek = namedLabel(this, "LabelKierunek", "Kierunek", {8, 40, 80, 18});
  GroupBox1 = named(new QGroupBox(this), "GroupBox1", {8, 58, 110, 96});
  RadioButtonX = hintedRadio(GroupBox1, "RadioButtonX", "Oś X", "Składowa podparcia", {8, 8, 90, 22});
  RadioButtonY = hintedRadio(GroupBox1, "RadioButtonY", "Oś Y", "Składowa podparcia", {8, 36, 90, 22});
  RadioButtonZ = hintedRadio(GroupBox1, "RadioButtonZ", "Oś Z", "Składowa podparcia", {8, 64, 90, 22});
  // The directions a model kind offers.
  const ModelKind k = request.kind;
  // X is the default wherever it is offered. Plane trusses and plane frames offer X and Z,
  // grillages and plates only Z, the space kinds and solids all three, and the remaining kinds X
  // and Y.
  QRadioButton* checked = RadioButtonX;
  if (kindIn(k, {ModelKind::PlaneTruss, ModelKind::PlaneFrame})) {
    RadioButtonY->hide();
  } else if (kindIn(k, {ModelKind::Grillage, ModelKind::Plate})) {
    RadioButtonX->hide();
    RadioButtonY->hide();
    checked = RadioButtonZ;
  } else if (!kindIn(k, {ModelKind::SpaceTruss, ModelKind::SpaceFrame, ModelKind::Solid})) {
    RadioButtonZ->hide();
  }
  QRadioButton* byAxis[] = {RadioButtonX, RadioButtonY, RadioButtonZ};
  // The stored axis counts from 1 and is taken only if its button is offered: in a plane frame
  // axis 3 checks Z, while axis 2 meets the hidden Y and X stays checked. isHidden is asked
  // because isVisible is false for every control until the dialog is shown.
  if (t.axis >= 1 && t.axis <= 3 && !byAxis[t.axis - 1]->isHidden()) checked = byAxis[t.axis - 1];
  checked->setChecked(true);

  LabelPocz = namedLabel(this, "LabelPocz", linear_ ? "Początek" : "Promień", {130, 62, 80, 18});
  EditPocz = named(new NumericEdit(this), "EditPocz", {130, 82, 140, 24});
  EditPocz->setToolTip(utf8("Początkowa wartość rzemieszczenia wstępnego"));
  UpDownPocz = named(new UpDown(this), "UpDownPocz", {270, 82, 16, 24});
  LabelKoniec = namedLabel(this, "LabelKoniec", "Koniec", {130, 112, 80, 18});
  EditKoniec = named(new NumericEdit(this), "EditKoniec", {130, 132, 140, 24});
  EditKoniec->setToolTip(utf8("Końcowa wartość przemieszczenia wstępnego"));
  UpDownKoniec = named(new UpDown(this), "UpDownKoniec", {270, 132, 16, 24});
  for (QWidget* w : {static_cast<QWidget*>(LabelKoniec), static_cast<QWidget*>(EditKoniec),
                     static_cast<QWidget*>(UpDownKoniec)})
    w->setVisible(linear_);
  // A radius is shown without its sign: a start of -500 appears as 500 m.
  const double start = linear_ ? t.start : std::fabs(t.start);
  EditPocz->showValue(start, real(start, format_) + unit());
  EditKoniec->showValue(t.end, real(t.end, format_) + unit());
  for (NumericEdit* e : {EditPocz, EditKoniec}) {
    // The key filter runs first. Enter then ends the entry: it is taken out by writing '\0' back,
    // the unit is put behind the typed number, so 5 becomes "5 mm", and the focus goes to OK.
    e->setKeyPressHandler([this, e](char& key) {
      filterNumericKeyWithBeep(kSignedRealKeys, key);
      if (key != kEnterKey) return;
      key = '\0';
      e->setText(e->text() + unit());
      ButtonOK->setFocus();
    });
    e->setReadOnly(request.readOnly);
  }
  UpDownPocz->setClickHandler([this](UpDownButton b) { step(EditPocz, b); });
  UpDownKoniec->setClickHandler([this](UpDownButton b) { step(EditKoniec, b); });
  // The arrows have to go when viewing, because a read-only edit stops typing but not the setText
  // that step() uses.
  UpDownPocz->setVisible(!request.readOnly);
  UpDownKoniec->setVisible(!request.readOnly && linear_);

  CheckBoxPlaszcz = hintedCheckBox(this, "CheckBoxPlaszcz", "Wybór płaszczyzną", "", {8, 166, 200, 22});
  CheckBoxPlaszcz->setVisible(!request.readOnly && kindIn(k, {ModelKind::Plate, ModelKind::Solid}));
  helpButton(*this, SpeedButtonHelp, context_, "Szkody górnicze", {8, 202, 26, 26});
  SpeedButtonAnuluj = namedButton(this, "SpeedButtonAnuluj", "Anuluj", {110, 202, 86, 26});
  SpeedButtonAnuluj->setToolTip(utf8("Zamykanie okna bez dalszych działań"));
  ButtonOK = namedButton(this, "ButtonOK", "OK", {206, 202, 86, 26});
  ButtonOK->setToolTip(utf8("Przyjęcie danych w wybór podpór"));
  connect(ButtonOK, &QPushButton::clicked, this, [this] { ButtonOKClick(); });
  connect(SpeedButtonAnuluj, &QPushButton::clicked, this, [this] { SpeedButtonAnulujClick(); });
  // When viewing there is nothing to cancel, so OK and the help button are what remains.
  if (request.readOnly) {
    GroupBox1->setEnabled(false);
    SpeedButtonAnuluj->hide();
    EditOpis->setReadOnly(true);
  }
}

// The leading blank belongs to the unit, as the text is appended straight to the number.
QString TFormSzkody::unit() const { return linear_ ? QString(" mm") : QString(" m"); }

// One unit per press, so 1 mm or 1 m. A linear value may pass through zero, from 0 to -1 mm; a
// radius stops at 1 m, so 1.5 goes down to 1 and not to 0.5.
void TFormSzkody::step(NumericEdit* edit, UpDownButton button) {
  double v = editValue(edit) + (button == UpDownButton::Up ? 1 : -1);
  if (!linear_ && v < 1) v = 1;
  edit->setText(real(v, format_) + unit());
}

// Returns the numbers in the unit shown, mm or m, without conversion. The end value is filled for
// a radius too, although its edit is hidden, so the caller has to go by the shape.
GroundDeformationAnswer TFormSzkody::answer() const {
  GroundDeformationAnswer a;
  a.start = editValue(EditPocz);
  a.end = editValue(EditKoniec);
  // The same numbering as in the request, 1 for X, 2 for Y and 3 for Z, which is the case left
  // over.
  a.axis = RadioButtonX->isChecked() ? 1 : RadioButtonY->isChecked() ? 2 : 3;
  a.description = EditOpis->text().toStdString();
  a.planePick = CheckBoxPlaszcz->isVisible() && CheckBoxPlaszcz->isChecked();
  return a;
}

// Each replacement goes to replacement_ as soon as it is asked for, and the list is then read
// again. OK and "Anuluj" differ only in the result they close with; neither of them takes a
// replacement back here.
TFormZamienMasy::TFormZamienMasy(const DialogContext& context, const MassReplacement& replacement,
                                 const NumberFormat& format, float minimumNumber)
    : TarvoDialog(context.owner), replacement_(replacement), format_(format) {
  setObjectName("FormZamienMasy");
  setWindowTitle(utf8("Zamiana mas"));
  if (context.settings) applyDialogColour(*context.settings);
  setClientSize(230, 250);
  ListBoxWar = named(new QListWidget(this), "ListBoxWar", {8, 8, 214, 130});
  ListBoxWar->setToolTip(utf8("Lista wartości mas"));
  SpeedButtonZamien = hintedToolButton(this, "SpeedButtonZamien", "Zamien na",
                                       "Zamiana wybranej wielkości na zadaną poniżej", {8, 146, 100, 24});
  SpeedButtonZamien->setEnabled(false);
  EditNowa = named(new NumericEdit(this), "EditNowa", {8, 176, 150, 24});
  EditNowa->setToolTip(utf8("Nowa wartość mas"));
  EditNowa->setText(utf8("0 kg"));
  UpDownNowa = named(new UpDown(this), "UpDownNowa", {158, 176, 16, 24});
  // minimumNumber is a constructor parameter, so the handler keeps a copy. Stepping down from 0.5
  // gives -0.5, which is below a minimum of zero or more and becomes 0: the arrows do not produce
  // a negative mass.
  UpDownNowa->setClickHandler([this, minimumNumber](UpDownButton b) {
    double v = editValue(EditNowa) + (b == UpDownButton::Up ? 1 : -1);
    if (v < minimumNumber) v = 0;
    EditNowa->setText(utf8(massText(v, format_)));
  });
  // Enter does the work of the "Zamien na" button, without regard to whether that button is
  // enabled.
  EditNowa->setKeyPressHandler([this](char& key) {
    filterNumericKeyWithBeep(kUnsignedRealKeys, key);
    if (key != kEnterKey) return;
    key = '\0';
    SpeedButtonZamienClick();
  });
  helpButton(*this, SpeedButtonHelp, context, "Zamień masy", {8, 216, 26, 26});
  SpeedButtonAnuluj = namedButton(this, "SpeedButtonAnuluj", "Anuluj", {50, 216, 80, 26});
  ButtonOK = namedButton(this, "ButtonOK", "OK", {140, 216, 80, 26});
  ButtonOK->setToolTip(utf8("Zamykanie okna"));
  // Qt reports row -1 when no line is current, and the button is then disabled.
  connect(ListBoxWar, &QListWidget::currentRowChanged, this,
          [this](int row) { SpeedButtonZamien->setEnabled(row >= 0); });
  connect(SpeedButtonZamien, &QToolButton::clicked, this, [this] { SpeedButtonZamienClick(); });
  connect(ButtonOK, &QPushButton::clicked, this, [this] { closeWith(ModalResult::OK); });
  connect(SpeedButtonAnuluj, &QPushButton::clicked, this, [this] { closeWith(ModalResult::Abort); });
  fillList();
}

// The values and the lines are renewed together and in the same order, so line n stands for
// values_[n]; SpeedButtonZamienClick relies on that.
void TFormZamienMasy::fillList() {
  values_ = replacement_.values();
  ListBoxWar->clear();
  for (float v : values_) ListBoxWar->addItem(utf8(massText(v, format_)));
  SpeedButtonZamien->setEnabled(false);
}

void TFormZamienMasy::SpeedButtonZamienClick() {
  const int row = ListBoxWar->currentRow();
  // Enter in the edit gets here even with no line chosen, when the row is -1. The upper check
  // keeps the index inside values_.
  if (row < 0 || static_cast<std::size_t>(row) >= values_.size()) return;
  // The value behind the line, not its four-decimal text.
  replacement_.replace(values_[static_cast<std::size_t>(row)],
                       static_cast<float>(editValue(EditNowa)));
  ListBoxWar->clearSelection();
  // The values are asked for again, so the list shows what the replacement left and not what was
  // expected of it.
  fillList();
}

// Shows ready texts and calculates nothing. An empty text means that the summary has no such item.
TFormMasaPole::TFormMasaPole(const DialogContext& context, const MassSummary& summary)
    : TarvoDialog(context.owner) {
  setObjectName("FormMasaPole");
  setWindowTitle(utf8(summary.caption));
  if (context.settings) applyDialogColour(*context.settings);
  setClientSize(260, 170);
  // Each row ties the label field to its object name and its text. The address of the field is
  // kept because the label itself is created only in the loop below.
  const std::pair<QLabel**, std::pair<const char*, const std::string*>> rows[] = {
      {&LabelCiezar, {"LabelCiezar", &summary.weight}},      {&LabelMasa, {"LabelMasa", &summary.mass}},
      {&LabelSkup, {"LabelSkup", &summary.concentrated}},    {&Labelbelki, {"Labelbelki", &summary.barArea}},
      {&LabelPlaskie, {"LabelPlaskie", &summary.plateArea}},
  };
  int top = 8;
  for (const auto& [label, text] : rows) {
    *label = namedLabel(this, text.first, *text.second, {12, top, 240, 20});
    (*label)->setVisible(!text.second->empty());
    // A hidden row keeps its place, so the others do not move up. The five rows start at 8, 32,
    // 56, 80 and 104; the last one ends at 124, above the button at 136.
    top += 24;
  }
  ButtonOK = namedButton(this, "ButtonOK", "OK", {90, 136, 80, 26});
  ButtonOK->setToolTip(utf8("Zamykanie okna"));
  connect(ButtonOK, &QPushButton::clicked, this, [this] { closeWith(ModalResult::OK); });
}

// The mass shown is the model's mass times the multiplier in the edit. It is renewed by the arrows
// and by Enter, not by each digit typed, whereas multiplier() reads the edit as it stands at the
// moment of the call.
TFormMasaWlasna::TFormMasaWlasna(const DialogContext& context, double multiplier, double modelMass,
                                 const NumberFormat& format)
    : TarvoDialog(context.owner), modelMass_(modelMass), format_(format) {
  setObjectName("FormMasaWlasna");
  setWindowTitle(utf8("Masa własna"));
  if (context.settings) applyDialogColour(*context.settings);
  setClientSize(250, 120);
  Label1 = namedLabel(this, "Label1", "Masa własna: ", {8, 10, 90, 20});
  LabelMasa = namedLabel(this, "LabelMasa", "", {100, 10, 140, 20});
  Label2 = namedLabel(this, "Label2", "Mnożnik masy", {8, 44, 90, 20});
  EditMnoznik = named(new NumericEdit(this), "EditMnoznik", {100, 40, 110, 24});
  EditMnoznik->setToolTip(utf8("Mnoznik masy własnej"));
  EditMnoznik->showValue(multiplier, real(multiplier, format_));
  UpDownMnoznik = named(new UpDown(this), "UpDownMnoznik", {210, 40, 16, 24});
  UpDownMnoznik->setClickHandler([this](UpDownButton b) {
    double v = editValue(EditMnoznik) + (b == UpDownButton::Up ? 0.1 : -0.1);
    // Stops at zero: a step down from 0.05 gives -0.05 and becomes 0. The small limit also turns a
    // rounding remainder left by the steps of 0.1 into a plain 0.
    if (v < 1e-6) v = 0;
    EditMnoznik->setText(real(v, format_));
    showMass();
  });
  // Enter rewrites the typed number in the dialog's own format before the mass is worked out from
  // it, and then passes the focus to OK.
  EditMnoznik->setKeyPressHandler([this](char& key) {
    filterNumericKeyWithBeep(kUnsignedRealKeys, key);
    if (key != kEnterKey) return;
    key = '\0';
    EditMnoznik->setText(real(editValue(EditMnoznik), format_));
    showMass();
    ButtonOK->setFocus();
  });
  helpButton(*this, SpeedButtonHelp, context, "Masa własna", {8, 84, 26, 26});
  ButtonOK = namedButton(this, "ButtonOK", "OK", {150, 84, 86, 26});
  ButtonOK->setToolTip(utf8("Zamykanie okna"));
  connect(ButtonOK, &QPushButton::clicked, this, [this] { closeWith(ModalResult::OK); });
  // Comes last because it reads EditMnoznik and writes LabelMasa, so both must exist.
  showMass();
}

// With a multiplier of 1.1 and a model mass of 2000 the text is made from 2200.
void TFormMasaWlasna::showMass() { LabelMasa->setText(utf8(massTextInTonnes(multiplier() * modelMass_, format_))); }

double TFormMasaWlasna::multiplier() const { return editValue(EditMnoznik); }

// Offers a speed or an angular acceleration, and the position of the axis. The model kind decides
// which of them are shown and which is chosen first; applyChoice() then keeps the edits and the
// axis buttons in step with the choice. For viewing, the stored rotation is set on top of that and
// both groups are locked.
TFormObroty::TFormObroty(const DialogContext& context, const RotationRequest& request, const NumberFormat& format,
                         float minimumNumber)
    : TarvoDialog(context.owner), request_(request), format_(format) {
  setObjectName("FormObroty");
  setWindowTitle(utf8("Siły ruchu obrotowego"));
  if (context.settings) applyDialogColour(*context.settings);
  const ModelKind k = request.kind;
  setClientSize(330, 226);
  GroupBoxWart = named(new QGroupBox(this), "GroupBoxWart", {8, 4, 220, 124});
  RadioButtonObr = hintedRadio(GroupBoxWart, "RadioButtonObr", "Obroty", "", {8, 10, 120, 20});
  EditObr = named(new NumericEdit(GroupBoxWart), "EditObr", {8, 32, 140, 24});
  EditObr->setToolTip(utf8("Prędkość ruchu obrotowego"));
  EditObr->showValue(request.speed, number(request.speed) + utf8(" obr/min"));
  UpDownObr = named(new UpDown(GroupBoxWart), "UpDownObr", {148, 32, 16, 24});
  UpDownObr->setClickHandler([this](UpDownButton b) {
    // Steps of 10 with a floor of 10: from 15 a step down gives 10, not 5.
    const double v = std::max(10.0, editValue(EditObr) + (b == UpDownButton::Up ? 10 : -10));
    EditObr->setText(number(v) + utf8(" obr/min"));
  });
  RadioButtonEps = hintedRadio(GroupBoxWart, "RadioButtonEps", "Przyspieszenie", "", {8, 10, 160, 20});
  EditEps = named(new NumericEdit(GroupBoxWart), "EditEps", {8, 32, 140, 24});
  EditEps->setToolTip(utf8("Przysieszenie kątowe ruchu obrotowego"));
  EditEps->showValue(request.acceleration, number(request.acceleration) + utf8(" sek^-2"));
  EditEps->hide();
  UpDownEps = named(new UpDown(GroupBoxWart), "UpDownEps", {148, 32, 16, 24});
  UpDownEps->setClickHandler([this, minimumNumber](UpDownButton b) {
    double v = editValue(EditEps) + (b == UpDownButton::Up ? 0.1 : -0.1);
    // The size is compared and not the signed value, so only results close to zero are set to 0.
    if (std::fabs(v) < minimumNumber) v = 0;
    EditEps->setText(number(v) + utf8(" sek^-2"));
  });
  // The two choices stand one under the other.
  RadioButtonEps->move(8, 58);
  EditEps->move(8, 80);
  UpDownEps->move(148, 80);
  Label1 = namedLabel(GroupBoxWart, "Label1", "Maksymalna", {8, 86, 100, 16});
  Label2 = namedLabel(GroupBoxWart, "Label2", "długość elementu", {8, 102, 110, 16});
  EditDl = named(new NumericEdit(GroupBoxWart), "EditDl", {120, 92, 70, 24});
  EditDl->setToolTip(utf8("Podział elementów prętowych"));
  EditDl->showValue(request.maxElementLength, number(request.maxElementLength) + " m");
  UpDownDl = named(new UpDown(GroupBoxWart), "UpDownDl", {190, 92, 16, 24});
  UpDownDl->setClickHandler([this](UpDownButton b) {
    // Steps of half a metre with a floor of 0.5 m, so the arrows cannot bring the length to zero.
    const double v = std::max(0.5, editValue(EditDl) + (b == UpDownButton::Up ? 0.5 : -0.5));
    EditDl->setText(number(v) + " m");
  });
  const std::pair<NumericEdit*, const char*> units[] = {{EditObr, " obr/min"}, {EditEps, " sek^-2"}, {EditDl, " m"}};
  // The names of a structured binding are copied into the lambda by explicit initialisers, since
  // before C++20 they cannot be captured directly. The units are string literals, so the pointers
  // outlast the table.
  for (const auto& [edit, unit] : units)
    edit->setKeyPressHandler([this, edit = edit, unit = unit](char& key) {
      filterNumericKeyWithBeep(kUnsignedRealKeys, key);
      if (key != kEnterKey) return;
      key = '\0';
      edit->setText(edit->text() + utf8(unit));
      ButtonOK->setFocus();
    });
  // Room for the second edit: the length row moves below it.
  for (QWidget* w : {static_cast<QWidget*>(Label1), static_cast<QWidget*>(Label2), static_cast<QWidget*>(EditDl),
                     static_cast<QWidget*>(UpDownDl)})
    w->move(w->x(), w->y() + 28);
  // The shift by 28 takes Label1 from 86 to 114, clear of the acceleration edit, which ends at
  // 104. Label2 then ends at 146, and the group grows from 124 to 156 to hold it.
  GroupBoxWart->resize(220, 156);
  const bool lengthShown = request.lengthShown;
  for (QWidget* w : {static_cast<QWidget*>(Label1), static_cast<QWidget*>(Label2), static_cast<QWidget*>(EditDl),
                     static_cast<QWidget*>(UpDownDl)})
    w->setVisible(lengthShown);

  GroupBoxOs = named(new QGroupBox(utf8(k == ModelKind::Axisymmetric ? "" : " Oś obrotu "), this), "GroupBoxOs",
                     {8, 164, 220, 56});
  // Plane trusses and plane frames lie in XZ, so the axis across their plane is parallel to Y.
  // RadioButtonZ stands for that axis across the plane whatever its caption says.
  const bool xz = kindIn(k, {ModelKind::PlaneTruss, ModelKind::PlaneFrame});
  RadioButtonXY = hintedRadio(GroupBoxOs, "RadioButtonXY", xz ? "W płaszczyźnie XZ" : "W płaszczyźnie XY", "",
                              {8, 16, 200, 18});
  RadioButtonZ = hintedRadio(GroupBoxOs, "RadioButtonZ", xz ? "Równoległa do osi Y" : "Równoległa do osi Z", "",
                             {8, 34, 200, 18});
  // The starting choice; applyChoice() below may move it to the other button.
  RadioButtonXY->setChecked(true);

  helpButton(*this, SpeedButtonHelp, context, "Siły ruchu obrotowego", {240, 8, 26, 26});
  SpeedButtonAnuluj = namedButton(this, "SpeedButtonAnuluj", request.hasRotation ? "Usuń" : "Anuluj",
                                  {240, 100, 82, 26});
  SpeedButtonAnuluj->setToolTip(utf8("Zamykanie okna bez dalszych działań"));
  ButtonOK = namedButton(this, "ButtonOK", "OK", {240, 192, 82, 26});
  ButtonOK->setToolTip(utf8("Przyjęcie danych i wybór osi obrotu"));
  connect(ButtonOK, &QPushButton::clicked, this, [this] { ButtonOKClick(); });
  connect(SpeedButtonAnuluj, &QPushButton::clicked, this, [this] { SpeedButtonAnulujClick(); });

  RadioButtonObr->setVisible(kindIn(k, {ModelKind::PlaneTruss, ModelKind::SpaceTruss, ModelKind::StraightBeam,
                                        ModelKind::PlaneFrame, ModelKind::SpaceFrame, ModelKind::Axisymmetric,
                                        ModelKind::Disc, ModelKind::Solid}));
  RadioButtonEps->setVisible(k != ModelKind::Axisymmetric);
  // Grillages and plates have no speed button, so the acceleration has to be the one checked.
  const bool accelerationFirst = kindIn(k, {ModelKind::Grillage, ModelKind::Plate});
  (accelerationFirst ? RadioButtonEps : RadioButtonObr)->setChecked(true);
  const bool axisHidden = kindIn(k, {ModelKind::SpaceTruss, ModelKind::SpaceFrame, ModelKind::Solid});
  GroupBoxOs->setVisible(!axisHidden);
  if (axisHidden) {
    // Shortened to the value group: "OK" at the bottom, "Anuluj" halfway up.
    setClientSize(330, 152);
    ButtonOK->move(240, 120);
    SpeedButtonAnuluj->move(240, 64);
  }
  // One connection serves both buttons: they exclude each other within the group, so checking the
  // acceleration unchecks the speed and toggles it. The first choice was made before the
  // connection and sent no call, hence the direct one that follows.
  connect(RadioButtonObr, &QRadioButton::toggled, this, [this] { applyChoice(); });
  applyChoice();

  // A speed other than zero goes before an acceleration; with both zero the first choice of the
  // model kind stays. The axis is set last, because a change between speed and acceleration runs
  // applyChoice(), which may check an axis button itself.
  if (request.view) {
    if (request.speed != 0) RadioButtonObr->setChecked(true);
    else if (request.acceleration != 0) RadioButtonEps->setChecked(true);
    (request.twoAxisPoints ? RadioButtonXY : RadioButtonZ)->setChecked(true);
    GroupBoxWart->setEnabled(false);
    GroupBoxOs->setEnabled(false);
    SpeedButtonAnuluj->hide();
  }
}

QString TFormObroty::number(double v) const { return real(v, format_); }

// Shows the edit of the chosen quantity and the axis positions that go with it. For a speed, plane
// trusses, straight beams, plane frames and discs have both positions and the other kinds none.
// For an acceleration those four kinds keep only the axis across the plane, while grillages and
// plates have only the one in the plane.
void TFormObroty::applyChoice() {
  const ModelKind k = request_.kind;
  const bool speed = RadioButtonObr->isChecked();
  EditObr->setVisible(speed);
  UpDownObr->setVisible(speed);
  EditEps->setVisible(!speed);
  UpDownEps->setVisible(!speed);
  const bool bothAxes = kindIn(k, {ModelKind::PlaneTruss, ModelKind::StraightBeam, ModelKind::PlaneFrame,
                                   ModelKind::Disc});
  if (speed) {
    RadioButtonXY->setVisible(bothAxes);
    RadioButtonZ->setVisible(bothAxes);
    return;
  }
  const bool inPlane = kindIn(k, {ModelKind::Grillage, ModelKind::Plate});
  RadioButtonXY->setVisible(inPlane);
  RadioButtonZ->setVisible(bothAxes);
  // Where one position is left it is also checked, so that a hidden button does not remain the
  // answer. It is not undone later: a plane frame switched to acceleration and back to speed shows
  // both buttons with RadioButtonZ checked.
  if (inPlane) RadioButtonXY->setChecked(true);
  if (bothAxes) RadioButtonZ->setChecked(true);
}

// OK takes the data and Abort means that the rotation is removed; any other result, such as
// closing the window by its frame, counts as closed. The values are filled in all three cases, and
// speed and acceleration are both returned, so the caller has to look at end and speedChosen
// first.
RotationAnswer TFormObroty::answer(ModalResult result) const {
  RotationAnswer a;
  a.end = result == ModalResult::OK ? RotationEnd::OK : result == ModalResult::Abort ? RotationEnd::Removed
                                                                                     : RotationEnd::Closed;
  a.speedChosen = RadioButtonObr->isChecked();
  a.speed = editValue(EditObr);
  a.acceleration = editValue(EditEps);
  a.maxElementLength = editValue(EditDl);
  // isVisibleTo asks whether the group would show in the shown dialog, so the answer is the same
  // after the window has closed, when isVisible would be false. Space trusses, space frames and
  // solids have no axis group and get false.
  a.inPlaneXY = GroupBoxOs->isVisibleTo(this) ? RadioButtonXY->isChecked() : false;
  return a;
}

}  // namespace tarvo
