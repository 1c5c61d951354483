#include "vavez/window/loads/thermal_dialogs.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <cmath>

#include "common/core/number_text.h"
#include "common/ui/edit_value.h"
#include "common/ui/numeric_keys.h"
#include "jobfiles/load_records.h"
#include "platform/widgets/form_controls.h"
#include "platform/widgets/numeric_edit.h"
#include "vavez/loads/value_fields.h"
#include "vavez/window/loads/load_dialog_controls.h"

namespace tarvo {

namespace {

constexpr const char* kStartHint = "Wartość na początku odcinka wyboru lub na linii I-J przy wyborze płaszczyzną";
constexpr const char* kEndHint = "Wartość na końcu odcinka wyboru lub w punkcie K przy wyborze płaszczyzną";

double valueOf(const QLineEdit* edit) { return editValue(edit); }

QString numberText(double value, const NumberFormat& format, const char* unit) {
  const std::string number =
      value == 0 ? std::string("0") : FormatReal(RealMode::Variable, 0, value, kVariableDecimals, format);
  return utf8(number + unit);
}

void setShown(std::initializer_list<QWidget*> widgets, bool visible) {
  for (QWidget* w : widgets) w->setVisible(visible);
}

// An edit with its arrows: `step` per click through `stepped`, Enter
// reformats with `unit` and moves the focus to `ok`.
void valueEdit(NumericEdit* edit, UpDown* arrows, NumericKeyRule keys, QPushButton** ok,
               std::function<double(double, UpDownButton)> stepped, std::function<QString(double)> text) {
  arrows->setClickHandler([edit, stepped, text](UpDownButton b) { edit->setText(text(stepped(valueOf(edit), b))); });
  edit->setKeyPressHandler([edit, keys, ok, text](char& key) {
    filterNumericKeyWithBeep(keys, key);
    if (key != kEnterKey) return;
    key = '\0';
    edit->setText(text(valueOf(edit)));
    (*ok)->setFocus();
  });
}

// H: whole metres per click, never below 1 m.
double stepH(double h, UpDownButton b) { return std::max(1.0, h + (b == UpDownButton::Up ? 1 : -1)); }

// Both thermal dialogs are this wide: the mode options' longest caption
// fills most of a half.
constexpr int kFieldDialogWidth = 410;

FieldModeControls modeControls(QWidget* parent, int top, bool lineReference) {
  FieldModeControls m;
  m.RadioButtonStale = named(new QRadioButton(utf8("Wartość stała w obszarze"), parent), "RadioButtonStale",
                             {8, top, 190, 20});
  m.RadioButtonLinia = named(new QRadioButton(utf8("Wartości zmienne na odcinku"), parent), "RadioButtonLinia",
                             {200, top, 205, 20});
  m.RadioButtonLuk = named(new QRadioButton(utf8("Wartości zmienne po łuku"), parent), "RadioButtonLuk",
                           {8, top + 22, 190, 20});
  m.RadioButtonPlaszcz = named(
      new QRadioButton(utf8(lineReference ? "Linia odniesienia" : "Płaszczyzna odniesienia"), parent),
      "RadioButtonPlaszcz", {200, top + 22, 205, 20});
  return m;
}

// The buttons at `top`, "Anuluj" closing with abort, "Zadaj" running `ok`.
FieldDialogButtons fieldButtons(TarvoDialog* dialog, int top, const char* okHint, std::function<void()> ok) {
  FieldDialogButtons b;
  b.SpeedButtonHelp = hintedToolButton(dialog, "SpeedButtonHelp", "?", "Porada", {6, top, 26, 26});
  dialog->connectHelpButton(b.SpeedButtonHelp);
  b.SpeedButtonAnuluj = namedButton(dialog, "SpeedButtonAnuluj", "Anuluj", {kFieldDialogWidth - 240, top, 100, 26});
  b.SpeedButtonAnuluj->setToolTip(utf8("Zamykanie okna bez dalszych działań"));
  b.ButtonOK = namedButton(dialog, "ButtonOK", "Zadaj", {kFieldDialogWidth - 120, top, 110, 26});
  b.ButtonOK->setToolTip(utf8(okHint));
  QObject::connect(b.ButtonOK, &QPushButton::clicked, dialog, std::move(ok));
  QObject::connect(b.SpeedButtonAnuluj, &QPushButton::clicked, dialog, [dialog] { dialog->closeWith(ModalResult::Abort); });
  return b;
}

}  // namespace

void FieldModeControls::connectLayout(QObject* owner, std::function<void(bool, bool)> layout, FieldMode selected) {
  const struct {
    QRadioButton* button;
    bool ends, height;
  } rows[] = {{RadioButtonStale, false, false},
              {RadioButtonLinia, true, false},
              {RadioButtonLuk, true, false},
              {RadioButtonPlaszcz, true, true}};
  for (const auto& row : rows)
    QObject::connect(row.button, &QRadioButton::toggled, owner, [layout, row](bool on) {
      if (on) layout(row.ends, row.height);
    });
  layout(false, false);
  button(selected)->setChecked(true);
}

bool FieldModeControls::refuseZeroHeight(UserInterface& ui) {
  if (!RadioButtonPlaszcz->isChecked() || valueOf(EditH) != 0) return false;
  showWarning(ui, "Wysokość nie może być zerem");
  EditH->setText("1 m");
  return true;
}

FieldMode FieldModeControls::mode() const {
  if (RadioButtonLinia->isChecked()) return FieldMode::Segment;
  if (RadioButtonLuk->isChecked()) return FieldMode::Arc;
  if (RadioButtonPlaszcz->isChecked()) return FieldMode::Reference;
  return FieldMode::Constant;
}

QRadioButton* FieldModeControls::button(FieldMode mode) const {
  switch (mode) {
    case FieldMode::Segment: return RadioButtonLinia;
    case FieldMode::Arc: return RadioButtonLuk;
    case FieldMode::Reference: return RadioButtonPlaszcz;
    case FieldMode::Constant: break;
  }
  return RadioButtonStale;
}

TFormTermika::TFormTermika(const DialogContext& context, const ValueFieldRequest& request, const NumberFormat& format,
                           UserInterface& ui)
    : TarvoDialog(context.owner), context_(context), request_(request), format_(format), ui_(ui),
      unit_(request.use == ValueFieldUse::Shrinkage ? "%" : "°C") {
  setObjectName("FormTermika");
  setWindowTitle(utf8(shrinkage() ? "Obciążenie skurczem" : "Obciążenia termiczne"));
  if (context.settings) applyDialogColour(*context.settings);
  setClientSize(kFieldDialogWidth, 214);
  const bool lineReference = referenceTurnsIntoPlane(request.kind);
  GroupBoxTemp = named(new QGroupBox(utf8(shrinkage() ? " Skurcz " : " Temperatura węzłowa "), this), "GroupBoxTemp",
                       {6, 4, kFieldDialogWidth - 12, 118});
  LabelPocz = namedLabel(GroupBoxTemp, "LabelPocz", "Wartość początkowa", {10, 18, 150, 16});
  LabelKon = namedLabel(GroupBoxTemp, "LabelKon", "Wartość końcowa", {180, 18, 150, 16});
  EditTp = named(new NumericEdit(GroupBoxTemp), "EditTp", {10, 36, 120, 24});
  EditTp->setToolTip(utf8(kStartHint));
  UpDownTp = named(new UpDown(GroupBoxTemp), "UpDownTp", {130, 36, 16, 24});
  EditTk = named(new NumericEdit(GroupBoxTemp), "EditTk", {180, 36, 120, 24});
  EditTk->setToolTip(utf8(kEndHint));
  UpDownTk = named(new UpDown(GroupBoxTemp), "UpDownTk", {300, 36, 16, 24});
  LabelOdl = namedLabel(GroupBoxTemp, "LabelOdl", "w odległości ", {10, 70, 90, 16});
  modes.EditH = named(new NumericEdit(GroupBoxTemp), "EditH", {100, 66, 90, 24});
  modes.EditH->setToolTip(utf8("Współrzędna w miejscu wartości końcowej"));
  modes.EditH->setText("1 m");
  modes.UpDownH = named(new UpDown(GroupBoxTemp), "UpDownH", {190, 66, 16, 24});
  LabelOdn = namedLabel(GroupBoxTemp, "LabelOdn", lineReference ? "od linii odniesienia" : "od płaszczyzny odniesienia",
                        {10, 94, 300, 16});
  EditTp->showValue(request.start, text(request.start));
  EditTk->showValue(request.end, text(request.end));

  modes = [&] {
    FieldModeControls m = modeControls(this, 128, lineReference);
    m.EditH = modes.EditH;
    m.UpDownH = modes.UpDownH;
    return m;
  }();
  const FieldDialogButtons buttons =
      fieldButtons(this, 180, "Przyjęcie danych i wybór miejsca", [this] { ButtonOKClick(); });
  SpeedButtonHelp = buttons.SpeedButtonHelp, SpeedButtonAnuluj = buttons.SpeedButtonAnuluj, ButtonOK = buttons.ButtonOK;
  setHelpHandler([this] {
    if (context_.showPrompterTopic) context_.showPrompterTopic(utf8(shrinkage() ? "Skurcze/Opis" : "Temperatura"), 2);
  });

  const double step = shrinkage() ? 1 : 10;
  const auto stepped = [this, step](double v, UpDownButton b) {
    v += b == UpDownButton::Up ? step : -step;
    if (shrinkage() && std::fabs(v) < 1e-6) v = 0;
    return v;
  };
  const auto shown = [this](double v) { return text(v); };
  valueEdit(EditTp, UpDownTp, kSignedRealKeys, &ButtonOK, stepped, shown);
  valueEdit(EditTk, UpDownTk, kSignedRealKeys, &ButtonOK, stepped, shown);
  valueEdit(modes.EditH, modes.UpDownH, kUnsignedRealKeys, &ButtonOK, stepH,
            [this](double v) { return numberText(v, format_, " m"); });

  modes.connectLayout(this, [this](bool ends, bool height) { layout(ends, height); }, request.mode);
}

QString TFormTermika::text(double value) const { return numberText(value, format_, unit_); }

void TFormTermika::layout(bool ends, bool height) {
  setShown({LabelPocz, LabelKon, EditTk, UpDownTk}, ends);
  setShown({LabelOdl, LabelOdn, modes.EditH, modes.UpDownH}, height);
}

void TFormTermika::RadioButtonStaleClick() { layout(false, false); }
void TFormTermika::RadioButtonLiniaClick() { layout(true, false); }
void TFormTermika::RadioButtonPlaszczClick() { layout(true, true); }

void TFormTermika::ButtonOKClick() {
  if (!modes.refuseZeroHeight(ui_)) closeWith(ModalResult::OK);
}

ValueFieldAnswer TFormTermika::answer() const {
  ValueFieldAnswer a;
  a.start = valueOf(EditTp);
  a.end = valueOf(EditTk);  // read even while hidden
  a.mode = modes.mode();
  if (a.mode == FieldMode::Reference) a.H = valueOf(modes.EditH);
  return a;
}

void TFormTermika::showEvent(QShowEvent* event) {
  TarvoDialog::showEvent(event);
  if (context_.prompterOn && context_.showPrompterTopic)
    context_.showPrompterTopic(utf8(shrinkage() ? "Skurcze/Opis" : "Temperatura/Pełny opis"), 1);
  EditTp->setFocus();
}

TFormGradient::TFormGradient(const DialogContext& context, const GradientRequest& request, const NumberFormat& format,
                             UserInterface& ui)
    : TarvoDialog(context.owner), context_(context), request_(request), format_(format), ui_(ui) {
  const ModelKind k = request.kind;
  const int kind = static_cast<int>(k);
  offerY_ = kind >= 3 && kind <= 6;
  offerZ_ = k == ModelKind::SpaceFrame;
  setObjectName("FormGradient");
  setWindowTitle(utf8("Obciążenia termiczne"));
  if (context.settings) applyDialogColour(*context.settings);
  setClientSize(kFieldDialogWidth, 262);
  GroupBox1 = named(new QGroupBox(utf8(" Przyrosty temperatury "), this), "GroupBox1", {6, 4, kFieldDialogWidth - 12, 150});
  LabelP = namedLabel(GroupBox1, "LabelP", "Początek", {90, 18, 100, 16});
  LabelK = namedLabel(GroupBox1, "LabelK", "Koniec", {220, 18, 100, 16});
  const char* yCaption = k == ModelKind::StraightBeam ? "dla osi Y" : k == ModelKind::Grillage ? "dla osi Z" : "dla osi y`";
  LabelY = namedLabel(GroupBox1, "LabelY", yCaption, {10, 40, 80, 16});
  LabelZ = namedLabel(GroupBox1, "LabelZ", k == ModelKind::Plate ? "dla osi Z" : "dla osi z`", {10, 70, 80, 16});
  const ThermalTemplate& t = request.field;
  const auto edit = [this](const char* name, const char* arrows, int left, int top, double value, const char* hint,
                           NumericEdit*& e, UpDown*& u) {
    e = named(new NumericEdit(GroupBox1), name, {left, top, 110, 24});
    e->setToolTip(utf8(hint));
    e->showValue(value, text(value));
    u = named(new UpDown(GroupBox1), arrows, {left + 110, top, 16, 24});
    valueEdit(e, u, kSignedRealKeys, &ButtonOK,
              [](double v, UpDownButton b) { return v + (b == UpDownButton::Up ? 1 : -1); },
              [this](double v) { return text(v); });
  };
  edit("EditYp", "UpDownYp", 90, 36, t.start1, kStartHint, EditYp, UpDownYp);
  edit("EditYk", "UpDownYk", 220, 36, t.end1, kEndHint, EditYk, UpDownYk);
  edit("EditZp", "UpDownZp", 90, 66, t.start2, kStartHint, EditZp, UpDownZp);
  edit("EditZk", "UpDownZk", 220, 66, t.end2, kEndHint, EditZk, UpDownZk);
  const bool lineReference = k != ModelKind::SpaceFrame && k != ModelKind::Solid;
  LabelOdl = namedLabel(GroupBox1, "LabelOdl", "w odległości", {10, 102, 80, 16});
  modes.EditH = named(new NumericEdit(GroupBox1), "EditH", {90, 98, 90, 24});
  modes.EditH->setToolTip(utf8("Odległość dla wartości końcowej"));
  modes.EditH->setText("1 m");
  modes.UpDownH = named(new UpDown(GroupBox1), "UpDownH", {180, 98, 16, 24});
  valueEdit(modes.EditH, modes.UpDownH, kUnsignedRealKeys, &ButtonOK, stepH,
            [this](double v) { return numberText(v, format_, " m"); });
  LabelOdp = namedLabel(GroupBox1, "LabelOdp", lineReference ? "od linii odniesienia" : "od płaszczyzny odniesienia",
                        {10, 126, 300, 16});
  CheckBoxGrad = named(new QCheckBox(utf8("Gradient temperatury"), this), "CheckBoxGrad", {8, 158, 200, 20});
  CheckBoxGrad->setChecked(request.gradient);
  connect(CheckBoxGrad, &QCheckBox::clicked, this, [this] { CheckBoxGradClick(); });

  FieldModeControls m = modeControls(this, 180, lineReference);
  m.EditH = modes.EditH;
  m.UpDownH = modes.UpDownH;
  modes = m;
  const FieldDialogButtons buttons =
      fieldButtons(this, 230, "Zamykanie okna i wybór miejsca", [this] { ButtonOKClick(); });
  SpeedButtonHelp = buttons.SpeedButtonHelp, SpeedButtonAnuluj = buttons.SpeedButtonAnuluj, ButtonOK = buttons.ButtonOK;
  setHelpHandler([this] {
    if (context_.showPrompterTopic) context_.showPrompterTopic(utf8("Przyrosty temperatury"), 2);
  });
  modes.connectLayout(this, [this](bool ends, bool height) { layout(ends, height); }, t.mode);
}

const char* TFormGradient::unit() const { return CheckBoxGrad->isChecked() ? "°C/m" : "°C"; }

QString TFormGradient::text(double value) const {
  // The check box is made after the edits: until then the request's mode holds.
  const char* u = CheckBoxGrad ? unit() : (request_.gradient ? "°C/m" : "°C");
  return numberText(value, format_, u);
}

void TFormGradient::CheckBoxGradClick() {
  // The numbers stay as they are; only their unit changes. The job's mode
  // follows on "Zadaj" alone.
  for (NumericEdit* e : {EditYp, EditYk, EditZp, EditZk}) e->setText(text(valueOf(e)));
}

void TFormGradient::layout(bool ends, bool height) {
  setShown({LabelP, LabelK}, ends);
  setShown({EditYp, UpDownYp, LabelY}, offerY_);
  setShown({EditZp, UpDownZp, LabelZ}, offerZ_);
  setShown({EditYk, UpDownYk}, ends && offerY_);
  setShown({EditZk, UpDownZk}, ends && offerZ_);
  setShown({modes.EditH, modes.UpDownH, LabelOdl, LabelOdp}, height);
}

void TFormGradient::RadioButtonStaleClick() { layout(false, false); }
void TFormGradient::RadioButtonLiniaClick() { layout(true, false); }
void TFormGradient::RadioButtonPlaszczClick() { layout(true, true); }

void TFormGradient::ButtonOKClick() {
  if (!modes.refuseZeroHeight(ui_)) closeWith(ModalResult::OK);
}

GradientAnswer TFormGradient::answer() const {
  GradientAnswer a;
  const auto read = [this](const NumericEdit* e) { return e->isVisibleTo(this) ? valueOf(e) : 0.0; };
  a.field.start1 = read(EditYp);
  a.field.end1 = read(EditYk);
  a.field.start2 = read(EditZp);
  a.field.end2 = read(EditZk);
  a.field.mode = modes.mode();
  if (a.field.mode == FieldMode::Reference) a.field.H = valueOf(modes.EditH);
  a.gradient = CheckBoxGrad->isChecked();
  return a;
}

void TFormGradient::showEvent(QShowEvent* event) {
  TarvoDialog::showEvent(event);
  if (context_.prompterOn && context_.showPrompterTopic) context_.showPrompterTopic(utf8("Przyrosty temperatury"), 1);
}

TFormNaciag::TFormNaciag(const DialogContext& context, const TensioningTemplate& current, const NumberFormat& format)
    : TarvoDialog(context.owner), context_(context), format_(format) {
  setObjectName("FormNaciag");
  setWindowTitle(utf8("Obciążenie montażowe"));
  if (context.settings) applyDialogColour(*context.settings);
  setClientSize(300, 150);
  Label1 = namedLabel(this, "Label1", "Różnica wymiarów", {10, 10, 130, 16});
  Label3 = namedLabel(this, "Label3", "lub", {140, 32, 30, 16});
  Label2 = namedLabel(this, "Label2", "Siła napinająca", {170, 10, 130, 16});
  EditD = named(new NumericEdit(this), "EditD", {10, 28, 110, 24});
  EditD->setToolTip(utf8("Naciąg zadany przez różnicę wymiarów"));
  UpDownD = named(new UpDown(this), "UpDownD", {120, 28, 16, 24});
  EditS = named(new NumericEdit(this), "EditS", {170, 28, 110, 24});
  EditS->setToolTip(utf8("Naciąg zadany przez siłę napinającą"));
  UpDownS = named(new UpDown(this), "UpDownS", {280, 28, 16, 24});
  const bool force = current.kind == TTensioningRec::kForce;
  const double stretch = force ? 0 : current.value, pull = force ? current.value : 0;
  EditD->showValue(stretch, text(stretch, " mm"));
  EditS->showValue(pull, text(pull, " kN"));

  // Only one of the two is other than 0: what is typed or stepped in one
  // sets the other back to 0.
  connect(EditD, &QLineEdit::textEdited, this, [this] { EditS->setText("0 kN"); });
  connect(EditS, &QLineEdit::textEdited, this, [this] { EditD->setText("0 mm"); });
  const auto keys = [this](NumericEdit* edit, NumericEdit* other, const char* otherZero, const char* unit) {
    edit->setKeyPressHandler([this, edit, other, otherZero, unit](char& key) {
      other->setText(otherZero);
      filterNumericKeyWithBeep(kSignedRealKeys, key);
      if (key != kEnterKey) return;
      key = '\0';
      edit->setText(edit->text() + unit);
      ButtonOK->setFocus();
    });
  };
  keys(EditD, EditS, "0 kN", " mm");
  keys(EditS, EditD, "0 mm", " kN");
  UpDownD->setClickHandler([this](UpDownButton b) {
    double v = valueOf(EditD) + (b == UpDownButton::Up ? 1 : -1);
    if (std::fabs(v) < 0.0001) v = 0;
    EditD->setText(text(v, " mm"));
    EditS->setText("0 kN");
  });
  UpDownS->setClickHandler([this](UpDownButton b) {
    double v = valueOf(EditS) + (b == UpDownButton::Up ? 1 : -1);
    if (v < 0.000001) v = 0;
    EditS->setText(text(v, " kN"));
    EditD->setText("0 mm");
  });

  SpeedButtonHelp = hintedToolButton(this, "SpeedButtonHelp", "?", "Porada", {10, 116, 26, 26});
  setHelpHandler([this] {
    if (context_.showPrompterTopic) context_.showPrompterTopic(utf8("Naciąg wstępny"), 2);
  });
  connectHelpButton(SpeedButtonHelp);
  SpeedButtonAnuluj = namedButton(this, "SpeedButtonAnuluj", "Anuluj", {80, 116, 100, 26});
  SpeedButtonAnuluj->setToolTip(utf8("Zamykanie okna bez dalszych działań"));
  ButtonOK = namedButton(this, "ButtonOK", "OK", {190, 116, 100, 26});
  ButtonOK->setToolTip(utf8("Przyjęcie danych i wybór elementów"));
  connect(ButtonOK, &QPushButton::clicked, this, [this] { ButtonOKClick(); });
  connect(SpeedButtonAnuluj, &QPushButton::clicked, this, [this] { SpeedButtonAnulujClick(); });
}

QString TFormNaciag::text(double value, const char* unit) const { return numberText(value, format_, unit); }

TensioningTemplate TFormNaciag::answer() const {
  const double force = valueOf(EditS);
  if (force != 0) return {static_cast<float>(force), TTensioningRec::kForce};
  return {static_cast<float>(valueOf(EditD)), TTensioningRec::kElongation};
}

}  // namespace tarvo
