#include "vavez/window/properties/boundary_dialogs.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <algorithm>

#include "common/core/number_text.h"
#include "common/ui/edit_value.h"
#include "common/ui/numeric_keys.h"
#include "platform/widgets/form_controls.h"

namespace tarvo {

namespace {

// The variable number form: whole values without decimals ("-5"), others
// with as many as they need, up to `decimals`.
std::string variableText(double value, int decimals, const NumberFormat& format) {
  std::string text = FormatReal(RealMode::Variable, 0, value, decimals, format);
  for (const char* zero : {",0", ".0"})
    if (text.size() > 2 && text.compare(text.size() - 2, 2, zero) == 0) text.resize(text.size() - 2);
  return text;
}

std::string fixedText(double value, int decimals, const NumberFormat& format) {
  return FormatReal(RealMode::Fixed, 4, value, decimals, format);
}

double valueOf(const QLineEdit* edit) { return editValue(edit); }

void setChecked(QRadioButton* button, bool on) {
  // Unticking a button of an exclusive set needs the set lifted for a moment.
  button->setAutoExclusive(false);
  button->setChecked(on);
  button->setAutoExclusive(true);
}

std::pair<NumericEdit*, UpDown*> numericPair(QWidget* parent, const char* edit, const char* upDown, const char* text,
                                             const QRect& geometry) {
  auto* e = named(new NumericEdit(parent), edit, geometry);
  e->setText(QString::fromUtf8(text));
  auto* u = named(new UpDown(parent), upDown, {geometry.right() + 1, geometry.top(), 18, geometry.height()});
  return {e, u};
}

}  // namespace

// --- "Zbędna podpora" -----------------------------------------------------

TFormSkladUs::TFormSkladUs(const MaterialDialogContext& context, const ComponentFlags& offered)
    : MaterialDialogBase(context, "Zmienny układ podpór", OnActivation::Nothing) {
  setObjectName("FormSkladUs");
  setWindowTitle(QString::fromUtf8("Zbędna podpora"));
  setClientSize(230, 220);
  GroupBox1 = named(new QGroupBox(QString::fromUtf8(" Składowe do usunięcia "), this), "GroupBox1", {10, 10, 210, 160});
  static constexpr std::array<const char*, 6> kNames{"CheckBoxX", "CheckBoxY", "CheckBoxZ",
                                                     "CheckBoxXx", "CheckBoxYy", "CheckBoxZz"};
  static constexpr std::array<const char*, 6> kCaptions{"oś X", "oś Y", "oś Z", "wokół X", "wokół Y", "wokół Z"};
  for (std::size_t i = 0; i < 6; ++i) {
    const int column = i < 3 ? 10 : 100;
    boxes[i] = named(new QCheckBox(QString::fromUtf8(kCaptions[i]), GroupBox1), kNames[i],
                     {column, 50 + 24 * static_cast<int>(i % 3), 85, 20});
    boxes[i]->setEnabled(offered[i] != 0);
  }
  SpeedButtonW = flatButton(GroupBox1, "SpeedButtonW", "Z", {180, 16, 22, 22});
  SpeedButtonW->setToolTip(QString::fromUtf8("Wszystkie składowe"));
  connect(SpeedButtonW, &QToolButton::clicked, this, [this] { SpeedButtonWClick(); });
  ButtonOK = okButton(this, {150, 185, 70, 25});
  SpeedButtonAnuluj = flatButton(this, "SpeedButtonAnuluj", "Anuluj", {70, 185, 70, 25});
  helpButton({10, 185, 25, 25});
  connect(ButtonOK, &QPushButton::clicked, this, [this] { closeWith(ModalResult::OK); });
  connect(SpeedButtonAnuluj, &QToolButton::clicked, this, [this] { closeWith(ModalResult::Abort); });
  if (context.settings) applyDialogColour(*context.settings);
}

void TFormSkladUs::SpeedButtonWClick() {
  for (QCheckBox* box : boxes) box->setChecked(box->isEnabled());
}

ComponentFlags TFormSkladUs::answer() const {
  ComponentFlags flags{};
  for (std::size_t i = 0; i < 6; ++i) flags[i] = boxes[i]->isEnabled() && boxes[i]->isChecked() ? 1 : 0;
  return flags;
}

// --- "Nieliniowa podpora" -------------------------------------------------

TFormNielinPdp::TFormNielinPdp(const MaterialDialogContext& context, const NonlinearSupportRequest& request)
    : MaterialDialogBase(context, "Podpory nieliniowe"), request_(request), record_(request.record) {
  setObjectName("FormNielinPdp");
  setWindowTitle(QString::fromUtf8("Nieliniowa podpora"));
  setClientSize(360, 250);
  auto* group = named(new QGroupBox(QString::fromUtf8(" Skład. "), this), "GroupBoxSklad", {10, 10, 60, 120});
  static constexpr std::array<const char*, 3> kNames{"RadioButtonX", "RadioButtonY", "RadioButtonZ"};
  static constexpr std::array<const char*, 3> kCaptions{"X", "Y", "Z"};
  for (std::size_t i = 0; i < 3; ++i) {
    RadioButtonXYZ[i] = named(new QRadioButton(QString::fromUtf8(kCaptions[i]), group), kNames[i],
                              {10, 24 + 30 * static_cast<int>(i), 40, 20});
    RadioButtonXYZ[i]->setEnabled(request.supported[i] != 0);
    const int component = static_cast<int>(i) + 1;
    connect(RadioButtonXYZ[i], &QRadioButton::clicked, this, [this, component] { RadioButtonComponentClick(component); });
  }
  namedLabel(this, "LabelWGore", "W górę", {200, 10, 70, 18});
  namedLabel(this, "LabelWDol", "W dół", {280, 10, 70, 18});
  // The kinds on a panel of their own: exclusive among themselves only, not
  // with the component buttons.
  auto* kinds = named(new QWidget(this), "PanelRodzaj", {80, 30, 115, 95});
  RadioButtonJedno = named(new QRadioButton(QString::fromUtf8("Jednostronna"), kinds), "RadioButtonJedno", {0, 2, 115, 20});
  RadioButtonOgran = named(new QRadioButton(QString::fromUtf8("Ograniczona"), kinds), "RadioButtonOgran", {0, 36, 115, 20});
  RadioButtonZLuzem = named(new QRadioButton(QString::fromUtf8("Z luzem"), kinds), "RadioButtonZLuzem", {0, 70, 115, 20});
  std::tie(EditJedn, UpDownJedn) = numericPair(this, "EditJedn", "UpDownJedn", "0 kN", {200, 30, 60, 24});
  std::tie(EditGranMi, UpDownGranMi) = numericPair(this, "EditGranMi", "UpDownGranMi", "-1 kN", {200, 64, 60, 24});
  std::tie(EditGranPl, UpDownGranPl) = numericPair(this, "EditGranPl", "UpDownGranPl", "1 kN", {280, 64, 60, 24});
  std::tie(EditLuzPl, UpDownLuzPl) = numericPair(this, "EditLuzPl", "UpDownLuzPl", "-1 mm", {200, 98, 60, 24});
  std::tie(EditLuzMi, UpDownLuzMi) = numericPair(this, "EditLuzMi", "UpDownLuzMi", "1 mm", {280, 98, 60, 24});
  CheckBoxZTarciem = named(new QCheckBox(QString::fromUtf8("Z tarciem o współczyniku"), this), "CheckBoxZTarciem",
                           {80, 140, 190, 20});
  std::tie(EditMi, UpDownMi) = numericPair(this, "EditMi", "UpDownMi", "0,1", {280, 138, 60, 24});
  for (NumericEdit* e : {EditJedn, EditGranPl, EditGranMi, EditLuzPl, EditLuzMi, EditMi}) {
    e->setKeyPressHandler([this, e](char& key) { EditKeyPress(e, key); });
    e->setEnabled(false);
  }
  const std::pair<UpDown*, NumericEdit*> steps[] = {{UpDownJedn, EditJedn},   {UpDownGranPl, EditGranPl},
                                                    {UpDownGranMi, EditGranMi}, {UpDownLuzPl, EditLuzPl},
                                                    {UpDownLuzMi, EditLuzMi}, {UpDownMi, EditMi}};
  for (const auto& [upDown, edit] : steps) {
    upDown->setEnabled(false);
    upDown->setClickHandler([this, e = edit](UpDownButton b) { step(e, b); });
  }
  for (QRadioButton* r : {RadioButtonJedno, RadioButtonOgran, RadioButtonZLuzem}) r->setEnabled(false);
  CheckBoxZTarciem->setEnabled(false);
  connect(RadioButtonJedno, &QRadioButton::clicked, this, [this] { KindClick(NonlinearKind::OneSided); });
  connect(RadioButtonOgran, &QRadioButton::clicked, this, [this] { KindClick(NonlinearKind::Limited); });
  connect(RadioButtonZLuzem, &QRadioButton::clicked, this, [this] { KindClick(NonlinearKind::Gap); });
  connect(CheckBoxZTarciem, &QCheckBox::clicked, this, [this] { CheckBoxZTarciemClick(); });
  ButtonOK = okButton(this, {280, 215, 70, 25});
  SpeedButtonAnuluj = flatButton(this, "SpeedButtonAnuluj", "Anuluj", {200, 215, 70, 25});
  helpButton({10, 215, 25, 25});
  connect(ButtonOK, &QPushButton::clicked, this, [this] { closeWith(ModalResult::OK); });
  connect(SpeedButtonAnuluj, &QToolButton::clicked, this, [this] { closeWith(ModalResult::Abort); });
  if (context.settings) applyDialogColour(*context.settings);

  const int first = firstNonlinearComponent(record_, request_.supported);
  if (first != 0) {
    RadioButtonXYZ[static_cast<std::size_t>(first - 1)]->setChecked(true);
    component_ = first;
    showComponent(first);
  }
}

NonlinearKind TFormNielinPdp::chosenKind() const {
  if (RadioButtonJedno->isChecked()) return NonlinearKind::OneSided;
  if (RadioButtonOgran->isChecked()) return NonlinearKind::Limited;
  if (RadioButtonZLuzem->isChecked()) return NonlinearKind::Gap;
  return NonlinearKind::None;
}

std::array<bool, 3> TFormNielinPdp::componentsEnabled() const {
  return {RadioButtonXYZ[0]->isEnabled(), RadioButtonXYZ[1]->isEnabled(), RadioButtonXYZ[2]->isEnabled()};
}

void TFormNielinPdp::setValue(NumericEdit* edit, double value) {
  const bool friction = edit == EditMi;
  const char* unit = friction ? "" : (edit == EditLuzPl || edit == EditLuzMi ? gap_ : force_);
  edit->setText(utf8(variableText(value, 4, context_.format) + unit));
}

void TFormNielinPdp::enableFor(NonlinearKind kind) {
  const bool oneSided = kind == NonlinearKind::OneSided, limited = kind == NonlinearKind::Limited,
             gap = kind == NonlinearKind::Gap;
  for (QWidget* w : {static_cast<QWidget*>(EditJedn), static_cast<QWidget*>(UpDownJedn)}) w->setEnabled(oneSided);
  for (QWidget* w : {static_cast<QWidget*>(EditGranPl), static_cast<QWidget*>(UpDownGranPl),
                     static_cast<QWidget*>(EditGranMi), static_cast<QWidget*>(UpDownGranMi)})
    w->setEnabled(limited);
  for (QWidget* w : {static_cast<QWidget*>(EditLuzPl), static_cast<QWidget*>(UpDownLuzPl),
                     static_cast<QWidget*>(EditLuzMi), static_cast<QWidget*>(UpDownLuzMi)})
    w->setEnabled(gap);
  CheckBoxZTarciem->setEnabled(frictionOffered(request_.kind, kind, component_, componentsEnabled()));
}

void TFormNielinPdp::showComponent(int c) {
  for (QRadioButton* r : {RadioButtonJedno, RadioButtonOgran, RadioButtonZLuzem}) r->setEnabled(true);
  if (record_.active == 0) return;
  const NonlinearComponent& b = record_.components[static_cast<std::size_t>(c - 1)];
  setChecked(RadioButtonJedno, b.oneSided != 0);
  setChecked(RadioButtonOgran, b.limited != 0);
  setChecked(RadioButtonZLuzem, b.gap != 0);
  enableFor(chosenKind());
  if (b.oneSided != 0) {
    setValue(EditJedn, b.threshold);
    CheckBoxZTarciem->setEnabled(CheckBoxZTarciem->isEnabled() || record_.frictionKind != 0);
    CheckBoxZTarciem->setChecked(record_.frictionKind != 0);
    EditMi->setEnabled(CheckBoxZTarciem->isChecked());
    UpDownMi->setEnabled(CheckBoxZTarciem->isChecked());
    if (CheckBoxZTarciem->isChecked()) setValue(EditMi, record_.friction);
  }
  if (b.limited != 0) {
    setValue(EditGranPl, b.upperLimit);
    setValue(EditGranMi, b.lowerLimit);
  }
  if (b.gap != 0) {
    setValue(EditLuzPl, b.gapStart);
    setValue(EditLuzMi, b.gapEnd);
  }
}

void TFormNielinPdp::storeComponent(int c) {
  NonlinearComponentInput in;
  in.kind = chosenKind();
  in.limit = static_cast<float>(valueOf(EditJedn));
  in.capacity = static_cast<float>(valueOf(EditGranPl));
  in.liftLimit = static_cast<float>(valueOf(EditGranMi));
  in.upperGap = static_cast<float>(valueOf(EditLuzPl));
  in.lowerGap = static_cast<float>(valueOf(EditLuzMi));
  in.friction = CheckBoxZTarciem->isChecked();
  in.coefficient = static_cast<float>(valueOf(EditMi));
  storeNonlinearComponent(record_, c, in);
}

void TFormNielinPdp::RadioButtonComponentClick(int component) {
  force_ = " kN";
  gap_ = " mm";
  if (component_ != 0) storeComponent(component_);
  component_ = component;
  showComponent(component);
}

void TFormNielinPdp::KindClick(NonlinearKind kind) {
  enableFor(kind);
  if (!CheckBoxZTarciem->isEnabled()) CheckBoxZTarciem->setChecked(false);
  EditMi->setEnabled(CheckBoxZTarciem->isEnabled() && CheckBoxZTarciem->isChecked());
  UpDownMi->setEnabled(EditMi->isEnabled());
}

void TFormNielinPdp::CheckBoxZTarciemClick() {
  const bool ticked = CheckBoxZTarciem->isChecked();
  EditMi->setEnabled(ticked);
  UpDownMi->setEnabled(ticked);
  // A component that carries the friction cannot be changed under it.
  const ModelKind k = request_.kind;
  const bool spatial = k == ModelKind::SpaceTruss || k == ModelKind::SpaceFrame || k == ModelKind::Solid;
  const bool planar = k == ModelKind::PlaneTruss || k == ModelKind::StraightBeam || k == ModelKind::PlaneFrame ||
                      k == ModelKind::Axisymmetric || k == ModelKind::Disc;
  if (spatial || planar)
    RadioButtonXYZ[0]->setEnabled(request_.supported[0] != 0 && !ticked);
  if (spatial) RadioButtonXYZ[1]->setEnabled(request_.supported[1] != 0 && !ticked);
}

NonlinearEdit TFormNielinPdp::editKind(const NumericEdit* edit) const {
  if (edit == EditJedn) return NonlinearEdit::Jedn;
  if (edit == EditGranPl) return NonlinearEdit::GranPl;
  if (edit == EditGranMi) return NonlinearEdit::GranMi;
  if (edit == EditLuzPl) return NonlinearEdit::LuzPl;
  if (edit == EditLuzMi) return NonlinearEdit::LuzMi;
  return NonlinearEdit::Mi;
}

void TFormNielinPdp::EditKeyPress(NumericEdit* edit, char& key) {
  filterNumericKeyWithBeep(kSignedRealKeys, key);
  if (key != kEnterKey) return;
  key = 0;
  const NonlinearEdit kind = editKind(edit);
  if (kind != NonlinearEdit::Mi) setValue(edit, nonlinearEnterValue(kind, valueOf(edit)));
  ButtonOK->setFocus();
}

void TFormNielinPdp::step(NumericEdit* edit, UpDownButton button) {
  const int direction = button == UpDownButton::Up ? 1 : -1;
  setValue(edit, nonlinearStepValue(editKind(edit), valueOf(edit), direction, request_.minimumNumber));
}

TNonlinearSupportRec TFormNielinPdp::answer() {
  if (component_ != 0) storeComponent(component_);
  return record_;
}

// --- "Podłoże Winklera" ---------------------------------------------------

namespace {

constexpr int kBaseHeight = 250;
constexpr int kNonlinearHeight = 110;

bool tangentialOffered(ModelKind k) {
  return k == ModelKind::StraightBeam || k == ModelKind::PlaneFrame || k == ModelKind::SpaceFrame ||
         k == ModelKind::Axisymmetric || k == ModelKind::Disc || k == ModelKind::Solid;
}

}  // namespace

TFormWinkler::TFormWinkler(const MaterialDialogContext& context, const WinklerRequest& request)
    : MaterialDialogBase(context, "Podłoże Winklera/Opis"), request_(request) {
  setObjectName("FormWinkler");
  setWindowTitle(QString::fromUtf8("Podłoże Winklera"));
  namedLabel(this, "LabelOpis", "Opis", {10, 13, 60, 18});
  EditOpis = namedEdit(this, "EditOpis", {80, 10, 250, 24});
  EditOpis->setMaxLength(40);
  namedLabel(this, "LabelC", "Sztywność podłoża", {10, 48, 150, 18});
  std::tie(EditC, UpDownC) = numericPair(this, "EditC", "UpDownC", "10 MPa/m", {170, 45, 100, 24});
  CheckBoxStyczna = named(new QCheckBox(QString::fromUtf8("Sztywność styczna"), this), "CheckBoxStyczna",
                          {10, 80, 155, 20});
  std::tie(EditSt, UpDownSt) = numericPair(this, "EditSt", "UpDownSt", "10 MPa/m", {170, 78, 100, 24});
  LabelMin = namedLabel(this, "LabelMin", "Maksymalna długość ", {10, 110, 155, 18});
  auto* labelMin2 = namedLabel(this, "LabelMin2", "elementu na podłożu", {10, 126, 155, 18});
  std::tie(EditMin, UpDownMin) = numericPair(this, "EditMin", "UpDownMin", "1 m", {170, 113, 100, 24});
  CheckBoxTarcie = named(new QCheckBox(QString::fromUtf8("Z tarciem "), this), "CheckBoxTarcie", {10, 152, 155, 20});
  std::tie(EditMi, UpDownMi) = numericPair(this, "EditMi", "UpDownMi", "0,1", {170, 150, 100, 24});
  auto* sidePanel = named(new QWidget(this), "PanelStrona", {10, 182, 290, 20});
  RadioButtonZolta = named(new QRadioButton(QString::fromUtf8("Strona żółta"), sidePanel), "RadioButtonZolta",
                           {0, 0, 130, 20});
  RadioButtonNiebieska = named(new QRadioButton(QString::fromUtf8("Strona niebieska"), sidePanel), "RadioButtonNiebieska",
                               {140, 0, 140, 20});
  SpeedButtonNielin = flatButton(this, "SpeedButtonNielin", "M", {310, 45, 25, 25});
  SpeedButtonNielin->setToolTip(QString::fromUtf8("Cechy nieliniowe"));
  SpeedButtonNielin->setCheckable(true);

  GroupBoxNielin = named(new QGroupBox(QString::fromUtf8(" Nieliniowe "), this), "GroupBoxNielin",
                         {10, 210, 330, kNonlinearHeight - 10});
  namedLabel(GroupBoxNielin, "LabelWGore", "W górę", {140, 14, 80, 18});
  namedLabel(GroupBoxNielin, "LabelWDol", "W dół", {235, 14, 80, 18});
  RadioButtonJedno = named(new QRadioButton(QString::fromUtf8("Jednostronne"), GroupBoxNielin), "RadioButtonJedno",
                           {10, 36, 125, 20});
  RadioButtonOgran = named(new QRadioButton(QString::fromUtf8("Ograniczone"), GroupBoxNielin), "RadioButtonOgran",
                           {10, 68, 125, 20});
  std::tie(EditJg, UpDownJg) = numericPair(GroupBoxNielin, "EditJg", "UpDownJg", "0 kPa", {140, 34, 70, 24});
  std::tie(EditOg, UpDownOg) = numericPair(GroupBoxNielin, "EditOg", "UpDownOg", "0 kPa", {140, 66, 70, 24});
  std::tie(EditOd, UpDownOd) = numericPair(GroupBoxNielin, "EditOd", "UpDownOd", "1 kPa", {235, 66, 70, 24});
  EditJg->setToolTip(QString::fromUtf8("Wartość granicznego naprężenia przy odrywaniu"));
  EditOg->setToolTip(EditJg->toolTip());
  EditOd->setToolTip(QString::fromUtf8("Wartość granicy plastyczności podłoża"));

  ButtonOK = okButton(this, {270, kBaseHeight - 35, 70, 25});
  SpeedButtonAnuluj = flatButton(this, "SpeedButtonAnuluj", "Anuluj", {190, kBaseHeight - 35, 70, 25});
  helpButton({10, kBaseHeight - 35, 25, 25});

  for (NumericEdit* e : {EditC, EditSt, EditMin, EditMi, EditJg, EditOg, EditOd})
    e->setKeyPressHandler([this, e](char& key) { EditKeyPress(e, key); });
  const std::pair<UpDown*, NumericEdit*> steps[] = {{UpDownC, EditC},   {UpDownSt, EditSt}, {UpDownMin, EditMin},
                                                    {UpDownMi, EditMi}, {UpDownJg, EditJg}, {UpDownOg, EditOg},
                                                    {UpDownOd, EditOd}};
  for (const auto& [upDown, edit] : steps) upDown->setClickHandler([this, e = edit](UpDownButton b) { step(e, b); });
  connect(CheckBoxStyczna, &QCheckBox::clicked, this, [this] { CheckBoxStycznaClick(); });
  connect(CheckBoxTarcie, &QCheckBox::clicked, this, [this] { CheckBoxTarcieClick(); });
  connect(RadioButtonJedno, &QRadioButton::clicked, this, [this] { KindClick(); });
  connect(RadioButtonOgran, &QRadioButton::clicked, this, [this] { KindClick(); });
  connect(SpeedButtonNielin, &QToolButton::clicked, this, [this] { SpeedButtonNielinClick(); });
  connect(EditOpis, &QLineEdit::returnPressed, this, [this] { ButtonOK->setFocus(); });
  connect(ButtonOK, &QPushButton::clicked, this, [this] { closeWith(ModalResult::OK); });
  connect(SpeedButtonAnuluj, &QToolButton::clicked, this, [this] { closeWith(ModalResult::Abort); });

  // The last type defined or chosen.
  const TSubsoilTypeRec& t = request.type;
  const NumberFormat& f = context.format;
  showTangential(false);
  EditMi->setEnabled(false);
  UpDownMi->setEnabled(false);
  CheckBoxTarcie->setEnabled(false);
  if (t.bedding > 0) {
    EditOpis->setText(utf8(t.description));
    EditC->showValue(t.bedding, utf8(fixedText(t.bedding, 2, f) + "MPa/m"));
    CheckBoxStyczna->setChecked(t.tangential != 0);
    showTangential(t.tangential != 0);
    EditSt->showValue(t.tangentialBedding, utf8(fixedText(t.tangentialBedding, 2, f) + "MPa/m"));
    EditMin->showValue(t.maxElementLength, utf8(fixedText(t.maxElementLength, 2, f) + "m"));
    if (t.oneSided != 0) {
      RadioButtonJedno->setChecked(true);
      EditJg->showValue(t.upperLimit, utf8(fixedText(t.upperLimit, 4, f) + " kPa"));
    }
    if (t.limited != 0) {
      RadioButtonOgran->setChecked(true);
      EditOg->showValue(t.upperLimit, utf8(fixedText(t.upperLimit, 4, f) + " kPa"));
      EditOd->showValue(t.lowerLimit, utf8(fixedText(t.lowerLimit, 4, f) + " kPa"));
    }
    if (t.friction > 0) {
      CheckBoxTarcie->setChecked(true);
      EditMi->showValue(t.friction, utf8(fixedText(t.friction, 4, f)));
      EditMi->setEnabled(true);
      UpDownMi->setEnabled(true);
    }
  }
  if (t.oneSided != 0 || t.limited != 0 || t.tangential != 0) CheckBoxTarcie->setEnabled(true);
  KindClick();
  const bool bars = request.kind < ModelKind::Axisymmetric;
  for (QWidget* w : {static_cast<QWidget*>(LabelMin), static_cast<QWidget*>(labelMin2), static_cast<QWidget*>(EditMin),
                     static_cast<QWidget*>(UpDownMin)})
    w->setVisible(bars);
  if (!tangentialOffered(request.kind)) {
    for (QWidget* w : {static_cast<QWidget*>(CheckBoxStyczna), static_cast<QWidget*>(CheckBoxTarcie),
                       static_cast<QWidget*>(EditMi), static_cast<QWidget*>(UpDownMi)})
      w->hide();
    showTangential(false);
  }
  const bool sides = request.kind == ModelKind::Solid;
  RadioButtonZolta->setVisible(sides);
  RadioButtonNiebieska->setVisible(sides);
  (t.side > 0 ? RadioButtonNiebieska : RadioButtonZolta)->setChecked(true);
  layoutForNonlinear();
  if (context.settings) applyDialogColour(*context.settings);
}

void TFormWinkler::showTangential(bool shown) {
  EditSt->setVisible(shown);
  UpDownSt->setVisible(shown);
}

void TFormWinkler::layoutForNonlinear() {
  const bool nonlinear = SpeedButtonNielin->isChecked();
  GroupBoxNielin->setVisible(nonlinear);
  const int height = kBaseHeight + (nonlinear ? kNonlinearHeight : 0);
  setClientSize(350, height);
  for (QWidget* w : {static_cast<QWidget*>(ButtonOK), static_cast<QWidget*>(SpeedButtonAnuluj),
                     static_cast<QWidget*>(findChild<QToolButton*>("SpeedButtonHelp"))})
    if (w) w->move(w->x(), height - 35);
}

void TFormWinkler::SpeedButtonNielinClick() { layoutForNonlinear(); }

void TFormWinkler::CheckBoxStycznaClick() {
  const bool ticked = CheckBoxStyczna->isChecked();
  showTangential(ticked);
  CheckBoxTarcie->setEnabled(ticked || RadioButtonJedno->isChecked() || RadioButtonOgran->isChecked());
}

void TFormWinkler::CheckBoxTarcieClick() {
  const bool ticked = CheckBoxTarcie->isChecked();
  EditMi->setEnabled(ticked);
  UpDownMi->setEnabled(ticked);
  if (ticked) {
    CheckBoxStyczna->setChecked(true);
    showTangential(true);
  }
}

void TFormWinkler::KindClick() {
  const bool oneSided = RadioButtonJedno->isChecked(), limited = RadioButtonOgran->isChecked();
  EditJg->setEnabled(oneSided);
  UpDownJg->setEnabled(oneSided);
  for (QWidget* w : {static_cast<QWidget*>(EditOg), static_cast<QWidget*>(UpDownOg), static_cast<QWidget*>(EditOd),
                     static_cast<QWidget*>(UpDownOd)})
    w->setEnabled(limited);
  if (oneSided || limited) CheckBoxTarcie->setEnabled(true);
}

void TFormWinkler::EditKeyPress(NumericEdit* edit, char& key) {
  const bool signedValue = edit == EditJg || edit == EditOg;
  filterNumericKeyWithBeep(signedValue ? kSignedRealKeys : kUnsignedRealKeys, key);
  if (key != kEnterKey) return;
  key = 0;
  const NumberFormat& f = context_.format;
  double v = valueOf(edit);
  if (edit == EditC) {
    if (v == 0) v = 10;
    edit->setText(utf8(variableText(v, 4, f) + " MPa/m"));
  } else if (edit == EditSt) {
    edit->setText(utf8(variableText(v, 4, f) + " MPa/m"));
    CheckBoxStyczna->setChecked(v > 0);
    showTangential(v > 0);
  } else if (edit == EditMin) {
    edit->setText(edit->text() + " m");
  } else if (signedValue) {
    if (v > 0) v = -v;
    edit->setText(utf8(variableText(v, 4, f) + " kPa"));
  } else if (edit == EditOd) {
    edit->setText(utf8(variableText(v, 4, f) + " kPa"));
  } else {
    edit->setText(utf8(variableText(v, 4, f)));
  }
  ButtonOK->setFocus();
}

void TFormWinkler::step(NumericEdit* edit, UpDownButton button) {
  const double direction = button == UpDownButton::Up ? 1 : -1;
  const NumberFormat& f = context_.format;
  const double v = valueOf(edit);
  if (edit == EditC) {
    edit->setText(utf8(fixedText(std::max(v + 10 * direction, 10.0), 2, f) + "MPa/m"));
  } else if (edit == EditSt) {
    double r = v + 10 * direction;
    if (r < 1e-10) r = 0;
    edit->setText(utf8(fixedText(r, 2, f) + "MPa/m"));
    CheckBoxStyczna->setChecked(r > 0);
    showTangential(r > 0);
  } else if (edit == EditMin) {
    edit->setText(utf8(fixedText(std::max(v + 0.5 * direction, 0.5), 2, f) + " m"));
  } else if (edit == EditJg || edit == EditOg) {
    double r = v + direction;
    if (r > -request_.minimumNumber) r = 0;
    edit->setText(utf8(fixedText(r, 4, f) + " kPa"));
  } else if (edit == EditOd) {
    edit->setText(utf8(fixedText(std::max(v + direction, 1.0), 4, f) + " kPa"));
  } else {
    edit->setText(utf8(fixedText(std::max(v + 0.1 * direction, 0.1), 4, f)));
  }
}

TSubsoilTypeRec TFormWinkler::answer() const {
  TSubsoilTypeRec t;
  t.description = EditOpis->text().toStdString();
  t.bedding = static_cast<float>(valueOf(EditC));
  t.tangentialBedding = static_cast<float>(valueOf(EditSt));
  t.maxElementLength = static_cast<float>(valueOf(EditMin));
  t.tangential = CheckBoxStyczna->isChecked() ? 1 : 0;
  if (SpeedButtonNielin->isChecked()) {
    if (RadioButtonJedno->isChecked()) {
      t.oneSided = 1;
      t.upperLimit = static_cast<float>(valueOf(EditJg));
    } else if (RadioButtonOgran->isChecked()) {
      t.limited = 1;
      t.upperLimit = static_cast<float>(valueOf(EditOg));
      t.lowerLimit = static_cast<float>(valueOf(EditOd));
    }
    if (CheckBoxTarcie->isChecked()) t.friction = static_cast<float>(valueOf(EditMi));
  }
  return t;
}

}  // namespace tarvo
